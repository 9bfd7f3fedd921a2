#pragma once

#include <vector>

#include "game/shooting/Attachable.h"

namespace hexpop {

class HolderPart;
class Level;

// Anchors its ball like the top row does: the balls connected to it stay up while it holds.
// Each neighbour of the held ball gets a link (a HolderPart) that goes with that neighbour;
// balls landing next to the held ball get theirs when they touch it.
class Holder : public Attachable {
public:
    static constexpr const char* kPartPool = "HolderPart";
    static constexpr float kPartInset = 0.45f;

    std::vector<hx::Ref<HolderPart>> holdingParts;

    virtual void OnLoadedLevel(const Level* level);
    void SpreadHolding();
    void OnTouched(Ball* ball);
    void OnBallDestroy(const BallDestructionOptions& options) { DestroyItem(options); }
    bool DestroyItem(const BallDestructionOptions& options = {}) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void ListenTo(Ball* ball, bool touches);
    void StopListening();

private:
    hx::Ref<Ball> listened_;
    bool levelListening_ = false;
};

}  // namespace hexpop

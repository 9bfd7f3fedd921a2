#pragma once

#include "game/shooting/Cover.h"
#include "game/shooting/LabelItem.h"

namespace hexpop {

// A label bound to its ball's cover: breaking the cover removes the label too. It sits on
// the ball's upper right, tilted.
class ExtraItem : public LabelItem {
public:
    static constexpr hx::Vec3 kCorner{0.2f, 0.2f, 0};
    static constexpr float kTilt = 30;

    void ChangeAttributes(const Level* level) override;
    void DestroyThisItem(const BallDestructionOptions& options) { DestroyItem(options); }
    bool DestroyItem(const BallDestructionOptions& options = {}) override;
    void SetPosition(hx::Vec3 position) override;

private:
    hx::Ref<Cover> boundTo_;  // the cover whose destruction it listens to
};

}  // namespace hexpop

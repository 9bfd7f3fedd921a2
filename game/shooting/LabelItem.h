#pragma once

#include "game/shooting/Attachable.h"

namespace hexpop {

class Level;

// A label stuck on a ball: it goes with its ball (destroyed or falling), or when it is
// touched while its ball can be destroyed neither by touch nor by explosion.
class LabelItem : public Attachable {
public:
    // Told when the level has been built; a plain label does nothing.
    virtual void ChangeAttributes(const Level* /*level*/) {}

    void OnTouched(Ball* touchedByBall, Ball* thisBall) override;
    bool DestroyItem(const BallDestructionOptions& options = {}) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool listening_ = false;
};

}  // namespace hexpop

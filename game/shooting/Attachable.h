#pragma once

#include "game/shooting/BallDestructionOptions.h"
#include "game/shooting/DestroyProperties.h"
#include "game/shooting/Targetable.h"

namespace hexpop {

class Ball;

// A layer attached to a ball (cover, label, hidden item, holder). The ball only needs this
// face of it; the kinds add their own behaviour.
class Attachable : public Targetable {
public:
    DestroyProperties destroyProperties;
    bool isProtectingBall = false;

    hx::Ref<Ball> attachedTo;

    virtual void AttachTo(Ball& ball);
    virtual void OnTouched(Ball* /*touchedByBall*/, Ball* /*owner*/) {}
    // Returns true when the item was destroyed.
    virtual bool DestroyItem(const BallDestructionOptions& options);

    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

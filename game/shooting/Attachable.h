#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "engine/core/Math.h"
#include "game/shooting/BallDestructionOptions.h"
#include "game/shooting/Targetable.h"

namespace hexpop {

class Ball;
class IBallSoundable;

// A layer attached to a ball: a cover over it, a label on it, an item hidden inside it or a
// holder anchoring it. Taken from its pool when the level is built and returned when it is
// destroyed, unless a level target counts it (the targets keep what they collected).
class Attachable : public Targetable {
public:
    Attachable();
    ~Attachable() override;

    // Told when the attachable is destroyed.
    Event<const BallDestructionOptions&> OnDestroyHandlers;
    std::unique_ptr<IBallSoundable> ballSoundable;

    // The ball it is attached to; kinds may react to being attached.
    virtual Ball* ball() const { return ball_.Get(); }
    virtual void SetBall(Ball* value) { ball_ = value; }
    virtual void OnTouched(Ball* /*touchedByBall*/, Ball* /*thisBall*/) {}
    // Effect, sound, the OnDestroyHandlers, back under its parent, ItemDestroyed, back to its
    // pool. True when the item was destroyed; a cover answers false while the ball survives.
    virtual bool DestroyItem(const BallDestructionOptions& options = {});
    virtual void SetPosition(hx::Vec3 position);

    void OnDisable() override { OnDisabled(); }

protected:
    // The set-up when taken from the pool: the ball among its parents when none is set yet.
    void OnEnabled() override;
    virtual void OnDisabled() {}

private:
    hx::Ref<Ball> ball_;
};

// Whether a level target counts an object (its collector keeps it); the target manager
// answers while it runs. Unset, nothing is a target.
struct TargetCounting {
    std::function<bool(Targetable*)> isTarget;
    static TargetCounting& Get();
};

}  // namespace hexpop

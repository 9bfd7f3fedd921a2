#pragma once

#include "game/items/extra/ExplosiveBall.h"

namespace hexpop {

class Rocket;

// Fires the rockets it carries: each clears a straight line along its direction.
class DirectBomb : public ExplosiveBall {
public:
    static constexpr float kCastRadius = 0.2f;
    static constexpr float kCastDistance = 10;
    static constexpr int kMaxHits = 20;

    std::vector<hx::Ref<Rocket>> rockets;

    // The balls on each rocket's line that an explosion may destroy (a ball may appear once
    // per rocket).
    std::vector<Ball*> GetAffectedBalls() override;
    void Activate() override;

protected:
    void OnEnabled() override;
};

}  // namespace hexpop

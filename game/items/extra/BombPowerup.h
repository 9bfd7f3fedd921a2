#pragma once

#include "game/items/extra/ExplosiveBall.h"

namespace hexpop {

// Destroys two rings of neighbours, the first ring before the second, ball by ball. Balls
// another explosion has already marked are left to it.
class BombPowerup : public ExplosiveBall {
public:
    static constexpr float kReach = 3.0f;
    static constexpr int kMaxColliders = 20;
    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kStepDelay = 0.05f;
    static constexpr float kRingDelay = 0.01f;
    static constexpr float kLastDelay = 0.1f;

    bool firstState = false;  // kept with the template; no part reads them
    bool secondState = false;

    // Every ball within reach that an explosion may destroy (for the destroy manager).
    std::vector<Ball*> GetAffectedBalls() override;
    bool DestroyBall(const BallDestructionOptions& options = {}) override;
    void Activate() override;

    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

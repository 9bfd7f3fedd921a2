#pragma once

#include "game/items/extra/ExplosiveBall.h"

namespace hexpop {

// Destroys its direct neighbours one by one: the first 0.1 s after it goes off, then one
// every 0.05 s; colour balls pop with the bomb's effect and no sound of their own.
class Bomb : public ExplosiveBall {
public:
    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kStepDelay = 0.05f;

    // The pinned balls around it (the grid's neighbour query) that an explosion may destroy.
    std::vector<Ball*> GetAffectedBalls() override;
    void Activate() override;
};

}  // namespace hexpop

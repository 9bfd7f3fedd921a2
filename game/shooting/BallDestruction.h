#pragma once

#include <string>

#include "game/shooting/BallDestructionOptions.h"

namespace hx {
class GameObject;
}

namespace hexpop {

class Ball;

// The destruction steps of one ball: cover, grid, announcement, effect, sound, score, and
// the shrink back into the pool. Item kinds override DestroyBall.
class BallDestruction {
public:
    BallDestruction(Ball& ball, std::string fxTemplate)
        : ball(&ball), fxTemplate(std::move(fxTemplate)) {}
    virtual ~BallDestruction() = default;

    Ball* ball;
    std::string fxTemplate;

    virtual bool DestroyBall(const BallDestructionOptions& options);
    void CommondDestructionTasks();
    hx::GameObject* PlayExplosionFX(const std::string& templateName);
    bool CanDestroyNow() const;
};

}  // namespace hexpop

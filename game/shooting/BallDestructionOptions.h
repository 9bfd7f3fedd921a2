#pragma once

#include <string>

#include "engine/core/Object.h"

namespace hexpop {

class Ball;

// How one ball is destroyed; everything off by default.
struct BallDestructionOptions {
    bool falling = false;
    hx::Ref<Ball> DestroyedBy;
    std::string FXTemplate;
    std::string DestroySound;
    bool NoScore = false;
    bool NoFX = false;
    bool NoSound = false;
    bool DisableScale = false;
};

}  // namespace hexpop

#pragma once

#include "game/shooting/Ball.h"

namespace hexpop {

// The invisible ball that carries the layers of a cell without a ball.
class BallPlaceholder : public Ball {
public:
    void Uncover() override { DestroyBall(); }
};

}  // namespace hexpop

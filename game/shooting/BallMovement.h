#pragma once

#include "game/shooting/Vec2Int.h"

namespace hexpop {

class Ball;

// Puts a ball into a grid slot and lets it fall out of the grid.
class BallMovement {
public:
    explicit BallMovement(Ball& ball) : ball(&ball) {}
    Ball* ball;

    void SetPosition(Vec2Int pos);
    void Fall();
};

}  // namespace hexpop

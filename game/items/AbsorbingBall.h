#pragma once

#include "game/shooting/Ball.h"

namespace hexpop {

// Balls without a colour that never join a group.
class AbsorbingBall : public Ball {
public:
    bool IsAbsorbing() const override { return true; }
};

// Never matched; what else removes it is set by its destroy properties.
class Undestroyable : public AbsorbingBall {};

// The centre ball of a rotating level.
class CenterRotationBall : public Ball {};

}  // namespace hexpop

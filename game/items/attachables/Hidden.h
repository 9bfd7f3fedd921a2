#pragma once

#include "game/shooting/Attachable.h"

namespace hexpop {

// An item hidden inside a ball, freed when the ball is destroyed or falls.
class Hidden : public Attachable {
public:
    bool DestroyItem(const BallDestructionOptions& options = {}) override;
};

}  // namespace hexpop

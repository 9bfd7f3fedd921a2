#pragma once

#include "game/shooting/Cover.h"

namespace hexpop {

// A cover that leaves a ball of a colour on the field when it breaks over an empty slot.
class CoverRandom : public Cover {
public:
    bool DestroyItem(const BallDestructionOptions& options = {}) override;
};

}  // namespace hexpop

#pragma once

#include "game/shooting/LabelItem.h"

namespace hexpop {

// A label worth extra moves (seconds on a time level) when it goes.
class ExtraMovesTime : public LabelItem {
public:
    int movesTime = 5;

    bool DestroyItem(const BallDestructionOptions& options = {}) override;
    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

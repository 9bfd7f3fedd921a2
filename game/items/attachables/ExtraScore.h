#pragma once

#include "game/clearing/IScoreMultiplierLabel.h"
#include "game/shooting/LabelItem.h"

namespace hexpop {

// A label that multiplies the score of the sequence its ball is destroyed in, and of a
// rocket's hits from the moment the rocket reaches it.
class ExtraScore : public LabelItem, public IScoreMultiplierLabel {
public:
    int scoreMultiplier = 5;

    int ScoreMultiplier() const override { return scoreMultiplier; }
    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

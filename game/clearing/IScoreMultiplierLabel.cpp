/*
 * Reads a ball's score multiplier through its label; a dead ball or any other label gives 0.
 */
#include "game/clearing/IScoreMultiplierLabel.h"

#include "game/shooting/Ball.h"

namespace hexpop {

int IScoreMultiplierLabel::Of(const Ball* ball) {
    if (!hx::IsAlive(ball)) return 0;
    auto* label = dynamic_cast<const IScoreMultiplierLabel*>(ball->label.Get());
    return label ? label->ScoreMultiplier() : 0;
}

}  // namespace hexpop

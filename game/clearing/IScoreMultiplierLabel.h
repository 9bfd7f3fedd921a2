#pragma once

namespace hexpop {

class Ball;

// A label that multiplies the score of the sequence its ball is destroyed in (the extra-score
// label derives from Attachable and from this).
class IScoreMultiplierLabel {
public:
    virtual ~IScoreMultiplierLabel() = default;
    virtual int ScoreMultiplier() const = 0;

    // The multiplier of the ball's label when it is one of these, else 0.
    static int Of(const Ball* ball);
};

}  // namespace hexpop

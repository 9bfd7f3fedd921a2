#pragma once

#include "game/shooting/ColorBall.h"

namespace hexpop {

// A ball that matches every colour: it joins any group it touches and takes on the colour of
// the neighbour it is compared with.
class Multicolor : public ColorBall {
public:
    int targetColor = 0;

    int GetColor(ColorBall* neighborBall) override;
    bool CompareColor(int /*color*/) override { return true; }
    bool IsMulticolor() const override { return true; }
    void OnTouched(Ball* touchedByBall) override;
    bool DestroyBall(const BallDestructionOptions& options = {}) override;
};

}  // namespace hexpop

#pragma once

#include "game/items/AbsorbingBall.h"

namespace hexpop {

// A spike: pops the coloured ball that hits it.
class Sharp : public AbsorbingBall {
public:
    void OnDirectlyTouched(Ball* touchedByBall) override;
};

}  // namespace hexpop

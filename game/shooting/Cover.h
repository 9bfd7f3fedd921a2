#pragma once

#include "game/shooting/Attachable.h"
#include "game/shooting/DestroyProperties.h"

namespace hexpop {

// A layer over a ball. While it is on, its destroyProperties decide what may destroy the
// ball; a protecting cover takes the hit itself and keeps the ball out of groups, falls and
// the aim's pass-through.
class Cover : public Attachable {
public:
    bool isProtectingBall = true;
    DestroyProperties destroyProperties;

    // A protecting cover comes off (the ball is uncovered) and answers false: the ball
    // survives this hit. One that does not protect answers true and goes with its ball.
    bool DestroyItem(const BallDestructionOptions& options = {}) override;
    // Each sprite among its children draws at order y + its index (y: the ball's row), so a
    // lower row's cover lies over the row above it.
    void AdjustSortingOrder(int y);

    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

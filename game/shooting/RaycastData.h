#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/shooting/Vec2Int.h"

namespace hexpop {

// A cast path: its hits in order (one per straight segment), their contact points, and the
// slot where the ball will land ((0, 0) also stands for "no slot").
struct RaycastData {
    Vec2Int positionNearBall{};
    std::vector<hx::RaycastHit2D> hits;
    std::vector<hx::Vec2> points;
    hx::Vec2 screenMousePosition{};
    hx::Vec2 worldMousePosition{};

    // A path without hits that heads for point (the win sequence's flights).
    static RaycastData MockData(hx::Vec2 point) {
        RaycastData d;
        d.screenMousePosition = point;
        return d;
    }
};

}  // namespace hexpop

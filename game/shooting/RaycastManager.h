#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/shooting/RaycastData.h"
#include "game/shooting/Vec2Int.h"

namespace hx {
class GameObject;
}

namespace hexpop {

// The aim: a circle of the flying ball's size cast from the launcher, reflected off the side
// walls, up to the ball or border where the shot comes to rest.
class RaycastManager {
public:
    static constexpr const char* BorderTag = "Border";
    static constexpr const char* BallTag = "Ball";
    static constexpr const char* TopBorderTag = "TopBorder";
    static constexpr const char* BottomBorderTag = "BottomBorder";
    static constexpr int maxBounces = 10;
    static constexpr float radius = 0.2f;
    static constexpr int resultBufferCount = 3;
    // Grid balls (6) and borders (7) only: launched, falling and ignored balls lie elsewhere.
    static constexpr unsigned kCastMask = 192;
    static constexpr float kCastDistance = 100;

    // Shared by every cast of this manager; read completely before a cast recurses.
    std::array<hx::RaycastHit2D, resultBufferCount> resultBuffer{};

    RaycastData RaycastHit2D(hx::Vec3 startPosition, const hx::GameObject* ignoreObject,
                             hx::Vec3 direction);

    // The hits of the path from origin, one per straight segment; ballPosition receives the
    // landing slot ((0, 0) when there is none). With hits given, the path is appended to it.
    std::vector<hx::RaycastHit2D> CalculateCircleCasts(
        hx::Vec2 origin, hx::Vec2 direction, float distance, int bounces, Vec2Int& ballPosition,
        const hx::GameObject* ignoreObject, float castRadius, std::vector<hx::RaycastHit2D>* hits);

private:
    void Cast(hx::Vec2 origin, hx::Vec2 direction, float distance, int bounces, Vec2Int& slot,
              const hx::GameObject* ignoreObject, float castRadius,
              std::vector<hx::RaycastHit2D>& hits);
};

}  // namespace hexpop

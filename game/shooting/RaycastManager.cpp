/*
 * Traces the path of a shot as a chain of circle casts and finds the grid slot where it ends. Both
 * public functions feed the recursive Cast, which appends one hit per segment, then either stops
 * at a ball or border or reflects and calls itself. The slot is passed by reference through the
 * recursion, so the deepest call decides its final value.
 */
#include "game/shooting/RaycastManager.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

namespace {

hx::Vec2 UnitOrZero(hx::Vec2 v) {
    float m = v.Magnitude();
    // Nearly coincident points give the zero vector instead of a division by almost zero.
    return m < 0.00001f ? hx::Vec2{} : v / m;
}

// The point of the collider's outline nearest p (p itself when it lies inside).
hx::Vec2 ClosestPoint(const hx::Collider2D& collider, hx::Vec2 p) {
    // The buffer is kept between calls to avoid allocating each time, so it has to be cleared
    // first.
    thread_local std::vector<hx::shapes::WorldShape> shapes;
    shapes.clear();
    collider.WorldShapes(shapes);
    hx::Vec2 best = p;
    float bestDist = 0;
    bool found = false;
    for (const auto& s : shapes) {
        hx::Vec2 c;
        float d = hx::shapes::Distance(s, p, &c);
        // The first shape is accepted through found, because bestDist starts at 0 and no distance
        // would beat it. A collider without shapes gives p back.
        if (!found || d < bestDist) {
            found = true;
            bestDist = d;
            best = c;
        }
    }
    return best;
}

bool IsRotatingLevel() {
    LevelGridManager* grid = LevelGridManager::Current();
    return grid && grid->IsRotatingLevel();
}

}  // namespace

RaycastData RaycastManager::RaycastHit2D(hx::Vec3 startPosition, const hx::GameObject* ignoreObject,
                                         hx::Vec3 direction) {
    RaycastData data;
    data.hits.reserve(10);
    Cast(startPosition.xy(), direction.xy(), kCastDistance, 0, data.positionNearBall, ignoreObject,
         radius, data.hits);
    data.points.reserve(data.hits.size());
    for (const auto& h : data.hits) data.points.push_back(h.point);
    return data;
}

std::vector<hx::RaycastHit2D> RaycastManager::CalculateCircleCasts(
    hx::Vec2 origin, hx::Vec2 direction, float distance, int bounces, Vec2Int& ballPosition,
    const hx::GameObject* ignoreObject, float castRadius, std::vector<hx::RaycastHit2D>* hits) {
    if (hits) {
        Cast(origin, direction, distance, bounces, ballPosition, ignoreObject, castRadius, *hits);
        // The returned copy also holds whatever the caller's list contained before the call.
        return *hits;
    }
    std::vector<hx::RaycastHit2D> list;
    list.reserve(10);
    Cast(origin, direction, distance, bounces, ballPosition, ignoreObject, castRadius, list);
    return list;
}

void RaycastManager::Cast(hx::Vec2 origin, hx::Vec2 direction, float distance, int bounces,
                          Vec2Int& slot, const hx::GameObject* ignoreObject, float castRadius,
                          std::vector<hx::RaycastHit2D>& hits) {
    slot = {0, 0};
    // Starting from 0, bounces 0 to 10 still cast, so a path has at most 11 segments. Beyond that
    // the slot stays (0, 0) and the hits so far are kept.
    if (bounces > maxBounces) return;
    int count = hx::Physics2D::CircleCastNonAlloc(origin, castRadius, direction,
                                                  std::span(resultBuffer), distance, kCastMask);
    const hx::RaycastHit2D* found = nullptr;
    for (int i = 0; i < count; ++i) {
        const hx::RaycastHit2D& r = resultBuffer[static_cast<size_t>(i)];
        // Takes the first usable entry, which relies on the buffer being ordered along the path.
        if (!r.collider || &r.collider->gameObject() == ignoreObject) continue;
        found = &r;
        break;
    }
    if (!found) return;
    // Copied out: the recursion below reuses the buffer.
    const hx::RaycastHit2D hit = *found;
    hx::Vec2 v = UnitOrZero(origin - hit.point);
    hits.push_back(hit);
    const hx::GameObject& hitObject = hit.collider->gameObject();

    if (hitObject.CompareTag(BallTag)) {
        // The search starts from the point of the hit ball's outline nearest to the circle's
        // centre at contact.
        hx::Vec2 edge = ClosestPoint(*hit.collider, hit.centroid);
        slot = LevelUtils::GetAvailablePositionNear(hx::Vec3(edge, 0));
        if (slot.y == -1) {
            // No room around the contact: look again a little back along the path.
            hx::Vec2 w = UnitOrZero(origin - hit.centroid);
            slot = LevelUtils::GetAvailablePositionNear(hx::Vec3(hit.centroid + w * 1.5f, 0));
        }
        return;
    }
    // The borders swap roles with the level type: the top one stops the shot in a fixed level and
    // reflects it in a rotating one, while the bottom one reflects it in a fixed level and ends it
    // without a slot in a rotating one.
    const bool rotating = IsRotatingLevel();
    if (hitObject.CompareTag(TopBorderTag) && !rotating) {
        // Steps back from the contact by the circle's radius. With radius 0.2, a hit at y = 5 and
        // v = (0, -1), the point looked up is at y = 4.8.
        slot = LevelUtils::WorldToPos(hx::Vec3(hit.point + v * castRadius, 0));
        return;
    }
    if (hitObject.CompareTag(BottomBorderTag) && rotating) return;

    // A wall: reflect. The first bounce, and a bounce right after another (a corner), start
    // one unit back along the incoming path so the new segment does not begin inside a wall.
    float d = 0;
    // With a single hit d stays 0, which is below the radius and so selects the step back.
    if (hits.size() >= 2)
        d = hx::Vec2::Distance(hits[hits.size() - 1].point, hits[hits.size() - 2].point);
    hx::Vec2 nextOrigin = d < castRadius ? hit.point + v : hit.point;
    hx::Vec2 u = direction.Normalized();
    // Mirrors the direction about the wall's normal: u = (0.6, 0.8) against normal (-1, 0) has dot
    // product -0.6 and becomes (-0.6, 0.8).
    hx::Vec2 reflected = u - hit.normal * (2.0f * hx::Vec2::Dot(u, hit.normal));
    // The wall just hit becomes the ignored object, so the new segment cannot hit it again at its
    // start; the caller's ignoreObject no longer applies from here on. Each segment gets the full
    // distance again.
    Cast(nextOrigin, reflected, distance, bounces + 1, slot, &hitObject, castRadius, hits);
}

}  // namespace hexpop

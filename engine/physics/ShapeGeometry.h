#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

namespace hx::shapes {

// A collider part in world space: a circle, a convex polygon (counter-clockwise) or a
// segment. Exact geometry without Box2D's skin radius, for queries and trigger tests.
struct WorldShape {
    enum EKind { Circle, Polygon, Segment };
    static constexpr int kMaxVertices = 8;
    EKind kind = Circle;
    Vec2 v[kMaxVertices];  // circle: v[0] is the centre; segment: v[0], v[1]
    int count = 1;
    float radius = 0;  // circles only
};

struct CastHit {
    float distance = 0;
    Vec2 point;
    Vec2 normal;
    bool startedInside = false;
};

// Signed distance from p to the shape (negative inside circles and polygons); closest is the
// nearest point of the shape's outline or interior (p itself when inside).
float Distance(const WorldShape& s, Vec2 p, Vec2* closest = nullptr);

// A circle of radius r (0: a ray) moved from origin along the unit direction dir for at most
// maxDistance. A start inside (distance below r) is reported as a hit at distance 0.
bool CastCircle(const WorldShape& s, Vec2 origin, Vec2 dir, float r, float maxDistance,
                CastHit& hit);

// True when the interiors of the two shapes overlap (touching does not count).
bool Overlap(const WorldShape& a, const WorldShape& b);

Bounds2D BoundsOf(const WorldShape& s);

// Makes a polygon's vertices run counter-clockwise (mirrored transforms flip them).
void MakeCounterClockwise(WorldShape& s);

}  // namespace hx::shapes

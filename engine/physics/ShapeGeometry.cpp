/*
 * Measures distances, casts circles and tests overlaps for circles, segments and convex polygons
 * in world space. Distance underlies the rest: CastCircle uses it to detect a start inside the
 * shape, and Overlap uses it whenever a circle is involved. Edge normals point to the right of
 * each edge, so polygons must be wound counter-clockwise before they are queried, which
 * MakeCounterClockwise takes care of. Cast directions must have unit length, or be zero for a pure
 * overlap check at the origin.
 */
#include "engine/physics/ShapeGeometry.h"

#include <cmath>
#include <limits>

namespace hx::shapes {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Slack for starts in contact: a circle of radius 0.5 counts as overlapping only below a distance
// of 0.49999.
constexpr float kTouch = 1e-5f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 e = b - a;
    float ee = Vec2::Dot(e, e);
    // An edge of no length would divide by zero below; its one point is the answer.
    if (ee <= 0) return a;
    float t = Mathf::Clamp(Vec2::Dot(p - a, e) / ee, 0.0f, 1.0f);
    return a + e * t;
}

// Outward normal of the edge a→b of a counter-clockwise outline.
Vec2 EdgeNormal(Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    return Vec2{e.y, -e.x}.Normalized();
}

// First t >= 0 at which origin + t dir comes within r of centre, for a ray that starts
// outside or touching; a ray moving away or tangent never gets closer.
float RayCircle(Vec2 origin, Vec2 dir, Vec2 centre, float r) {
    // Solves t² + 2bt + c = 0 for the nearer root, which holds only for a unit dir. From (-5, 0)
    // along (1, 0) to a circle of radius 1 at the origin: b = -5, c = 24, disc = 1, so t = 4.
    Vec2 m = origin - centre;
    float b = Vec2::Dot(m, dir);
    if (b >= 0) return kInf;
    float c = Vec2::Dot(m, m) - r * r;
    float disc = b * b - c;
    if (disc < 0) return kInf;
    float t = -b - std::sqrt(disc);
    // Rounding can put a touching start slightly inside, which makes the root negative.
    return t < 0 ? 0 : t;
}

}  // namespace

float Distance(const WorldShape& s, Vec2 p, Vec2* closest) {
    switch (s.kind) {
        case WorldShape::Circle: {
            Vec2 d = p - s.v[0];
            float len = d.Magnitude();
            // The test also keeps a point at the centre, where len is 0, out of the division.
            if (closest) *closest = len <= s.radius ? p : s.v[0] + d * (s.radius / len);
            return len - s.radius;
        }
        case WorldShape::Segment: {
            Vec2 c = ClosestOnSegment(s.v[0], s.v[1], p);
            if (closest) *closest = c;
            return Vec2::Distance(c, p);
        }
        case WorldShape::Polygon: {
            // A point behind every edge is inside, and the largest separation is then minus the
            // depth to the nearest edge. Outside, separation falls short near corners: for a
            // square from -1 to 1 and the point (2, 2) it is 1, while the true distance is 1.414.
            // So the closest edge point decides there.
            bool inside = true;
            float maxSep = -kInf;
            float best = kInf;
            Vec2 bestPoint = p;
            for (int i = 0; i < s.count; ++i) {
                Vec2 a = s.v[i], b = s.v[(i + 1) % s.count];
                float sep = Vec2::Dot(EdgeNormal(a, b), p - a);
                if (sep > 0) inside = false;
                maxSep = std::max(maxSep, sep);
                Vec2 c = ClosestOnSegment(a, b, p);
                float d = Vec2::Distance(c, p);
                if (d < best) {
                    best = d;
                    bestPoint = c;
                }
            }
            if (inside) {
                if (closest) *closest = p;
                return maxSep;
            }
            if (closest) *closest = bestPoint;
            return best;
        }
    }
    return kInf;
}

bool CastCircle(const WorldShape& s, Vec2 origin, Vec2 dir, float r, float maxDistance,
                CastHit& hit) {
    Vec2 near;
    float d = Distance(s, origin, &near);
    // A circle already overlapping the shape hits it where it stands; touching is not
    // overlapping (rounding would otherwise turn exact contacts into starts inside).
    if (d < r - kTouch) {
        hit.distance = 0;
        hit.point = near;
        hit.normal = -dir;
        hit.startedInside = true;
        return true;
    }
    if (dir.SqrMagnitude() == 0) return false;
    float bestT = kInf;
    Vec2 bestNormal;
    if (s.kind == WorldShape::Circle) {
        // Two circles touch when their centres are a radius sum apart, so the moving one shrinks
        // to a ray against a circle grown by r.
        bestT = RayCircle(origin, dir, s.v[0], s.radius + r);
        if (bestT < kInf) bestNormal = (origin + dir * bestT - s.v[0]).Normalized();
    } else {
        // The swept circle meets the shape grown by r: edges pushed out along their normals
        // and round caps at the vertices. A segment is a two-sided outline a→b→a.
        int edges = s.kind == WorldShape::Segment ? 2 : s.count;
        for (int i = 0; i < edges; ++i) {
            Vec2 a = s.v[i % s.count], b = s.v[(i + 1) % s.count];
            Vec2 n = EdgeNormal(a, b);
            float dn = Vec2::Dot(n, dir);
            // Only edges facing the cast can be entered; this also keeps parallel edges, where dn
            // is 0, out of the division.
            if (dn < 0) {
                // Time to the edge's line pushed out by r. For an edge at x = 2 facing left, r =
                // 0.5 and a cast from the origin along (1, 0): -1.5 / -1 = 1.5.
                float t = Vec2::Dot(n, a + n * r - origin) / dn;
                if (t >= 0 && t < bestT) {
                    Vec2 q = origin + dir * t - n * r;
                    Vec2 e = b - a;
                    // Places the contact along the edge, 0 at a and 1 at b. Beyond the ends the
                    // round caps below take over.
                    float u = Vec2::Dot(q - a, e) / Vec2::Dot(e, e);
                    if (u >= 0 && u <= 1) {
                        bestT = t;
                        bestNormal = n;
                    }
                }
            }
        }
        int corners = s.kind == WorldShape::Segment ? 2 : s.count;
        for (int i = 0; i < corners; ++i) {
            float t = RayCircle(origin, dir, s.v[i], r);
            // Strictly less, so on a tie the edge found above keeps its normal.
            if (t < bestT) {
                bestT = t;
                Vec2 n = origin + dir * t - s.v[i];
                // A ray meets the vertex itself, which leaves no direction to take a normal from.
                bestNormal = r > 0 ? n / r : -dir;
            }
        }
    }
    if (!(bestT <= maxDistance)) return false;
    Vec2 centroid = origin + dir * bestT;
    hit.distance = bestT;
    hit.normal = bestNormal;
    hit.point = centroid - bestNormal * r;
    hit.startedInside = false;
    return true;
}

namespace {

void Project(const WorldShape& s, Vec2 axis, float& lo, float& hi) {
    lo = kInf;
    hi = -kInf;
    for (int i = 0; i < s.count; ++i) {
        float p = Vec2::Dot(axis, s.v[i]);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

// Looks for a normal of a on which the two projections don't overlap. Touching counts as
// separated: [0, 1] and [1, 2] are apart. Overlap calls it both ways round, since the separating
// axis may belong to either shape.
bool SeparatedOnAxesOf(const WorldShape& a, const WorldShape& b) {
    int edges = a.kind == WorldShape::Segment ? 1 : a.count;
    for (int i = 0; i < edges; ++i) {
        Vec2 n = EdgeNormal(a.v[i], a.v[(i + 1) % a.count]);
        if (n.SqrMagnitude() == 0) continue;
        float alo, ahi, blo, bhi;
        Project(a, n, alo, ahi);
        Project(b, n, blo, bhi);
        if (ahi <= blo || bhi <= alo) return true;
    }
    return false;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Circle) return Distance(b, a.v[0]) < a.radius;
    if (b.kind == WorldShape::Circle) return Distance(a, b.v[0]) < b.radius;
    if (a.kind == WorldShape::Segment && b.kind == WorldShape::Segment) {
        // Solves for the crossing as fractions t and u along each segment. (0, 0)–(2, 0) and (1,
        // -1)–(1, 1) give den = 4 and t = u = 0.5. Parallel segments, collinear ones included, and
        // those meeting only at an end don't overlap.
        Vec2 r = a.v[1] - a.v[0], q = b.v[1] - b.v[0];
        float den = Cross(r, q);
        if (den == 0) return false;
        float t = Cross(b.v[0] - a.v[0], q) / den;
        float u = Cross(b.v[0] - a.v[0], r) / den;
        return t > 0 && t < 1 && u > 0 && u < 1;
    }
    return !SeparatedOnAxesOf(a, b) && !SeparatedOnAxesOf(b, a);
}

Bounds2D BoundsOf(const WorldShape& s) {
    if (s.kind == WorldShape::Circle) {
        Vec2 r{s.radius, s.radius};
        return {s.v[0] - r, s.v[0] + r};
    }
    Bounds2D b{s.v[0], s.v[0]};
    for (int i = 1; i < s.count; ++i) b.Encapsulate(s.v[i]);
    return b;
}

void MakeCounterClockwise(WorldShape& s) {
    if (s.kind != WorldShape::Polygon || s.count < 3) return;
    // The sum is twice the signed area, negative for a clockwise outline: (0, 0), (0, 1), (1, 0)
    // gives -1 and is reversed.
    float area = 0;
    for (int i = 0; i < s.count; ++i) area += Cross(s.v[i], s.v[(i + 1) % s.count]);
    if (area < 0) {
        for (int i = 0, j = s.count - 1; i < j; ++i, --j) std::swap(s.v[i], s.v[j]);
    }
}

}  // namespace hx::shapes

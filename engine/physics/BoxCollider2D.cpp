/*
 * Turns a local size and offset into one world-space quad for the physics sync; each accepted
 * change of size flags the shape for rebuilding.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"

namespace hx {

void BoxCollider2D::Configure(const RecordReader& values) {
    Collider2D::Configure(values);
    // Read into a copy, so that a negative value is reported and the old size stays.
    Vec2 s = size_;
    values.Field("size", s);
    if (s.x < 0 || s.y < 0)
        values.Fail("size", "must not be negative");
    else
        size_ = s;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vec2 value) {
    value = {std::max(value.x, 0.0f), std::max(value.y, 0.0f)};
    if (value == size_) return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::WorldShapes(std::vector<shapes::WorldShape>& out) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    // A box too thin to simulate keeps a sliver of area.
    constexpr float kMin = 0.01f;
    // Mirrored scales count by magnitude: width 2 at scale -3 gives a half width of 3.
    float hx = std::max(size_.x * std::fabs(s.x), kMin) * 0.5f;
    float hy = std::max(size_.y * std::fabs(s.y), kMin) * 0.5f;
    float r = t.rotation() * kDeg2Rad;
    Vec2 ax{std::cos(r), std::sin(r)}, ay{-ax.y, ax.x};
    Vec2 c = t.TransformPoint(offset()).xy();
    shapes::WorldShape box;
    box.kind = shapes::WorldShape::Polygon;
    box.count = 4;
    // Corners run counter-clockwise, even for mirrored objects, and the edge normals computed in
    // Physics2D depend on that order.
    box.v[0] = c - ax * hx - ay * hy;
    box.v[1] = c + ax * hx - ay * hy;
    box.v[2] = c + ax * hx + ay * hy;
    box.v[3] = c - ax * hx + ay * hy;
    out.push_back(box);
}

}  // namespace hx

/*
 * Turns a local radius and offset into one world-space circle, flagging the shape for rebuilding
 * when the radius is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"

namespace hx {

void CircleCollider2D::Configure(const RecordReader& values) {
    Collider2D::Configure(values);
    float r = radius_;
    values.Field("radius", r);
    if (r < 0)
        values.Fail("radius", "must not be negative");
    else
        radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float value) {
    value = std::max(value, 0.0f);
    if (value == radius_) return;
    radius_ = value;
    ShapeChanged();
}

void CircleCollider2D::WorldShapes(std::vector<shapes::WorldShape>& out) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    shapes::WorldShape c;
    c.kind = shapes::WorldShape::Circle;
    c.count = 1;
    c.v[0] = t.TransformPoint(offset()).xy();
    // The circle stays round under uneven scale by following the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    c.radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    out.push_back(c);
}

}  // namespace hx

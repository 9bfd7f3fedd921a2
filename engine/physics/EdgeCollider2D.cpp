/*
 * Turns a chain of local points into separate world-space segments, one for each neighbouring pair
 * that is long enough.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"

namespace hx {

void EdgeCollider2D::Configure(const RecordReader& values) {
    Collider2D::Configure(values);
    values.Field("points", points_);
    ShapeChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> value) {
    points_ = std::move(value);
    ShapeChanged();
}

void EdgeCollider2D::WorldShapes(std::vector<shapes::WorldShape>& out) const {
    if (points_.size() < 2) return;
    const Transform& t = transform();
    // Points go through the full matrix, so shear from scaled parents is kept, unlike the box,
    // which is rebuilt from rotation and scale.
    Affine2 m = t.LocalToWorld();
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        shapes::WorldShape seg;
        seg.kind = shapes::WorldShape::Segment;
        seg.count = 2;
        // The offset is added in local space and therefore turns and scales with the object.
        seg.v[0] = m.Apply(points_[i] + offset());
        seg.v[1] = m.Apply(points_[i + 1] + offset());
        // Box2D cannot take a zero-length edge.
        if (Vec2::Distance(seg.v[0], seg.v[1]) < 0.005f) continue;
        out.push_back(seg);
    }
}

}  // namespace hx

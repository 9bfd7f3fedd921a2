#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace hx {

// An open chain of segments through points (local space, offset added). Fewer than two
// points make no shape.
class EdgeCollider2D : public Collider2D {
public:
    // Recipe values: "points" [[x, y], ...], plus those of Collider2D.
    void Configure(const RecordReader& values) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> value);
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

    void WorldShapes(std::vector<shapes::WorldShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace hx

#pragma once

#include "engine/physics/Collider2D.h"

namespace hx {

class CircleCollider2D : public Collider2D {
public:
    // Recipe values: "radius", plus those of Collider2D.
    void Configure(const RecordReader& values) override;

    float radius() const { return radius_; }
    void SetRadius(float value);

    void WorldShapes(std::vector<shapes::WorldShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace hx

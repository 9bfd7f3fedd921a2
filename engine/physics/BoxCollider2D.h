#pragma once

#include "engine/physics/Collider2D.h"

namespace hx {

class BoxCollider2D : public Collider2D {
public:
    // Recipe values: "size" [w, h], plus those of Collider2D.
    void Configure(const RecordReader& values) override;

    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);

    void WorldShapes(std::vector<shapes::WorldShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace hx

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;

namespace hx {

class Physics2D;
struct PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its
// object or an ancestor; without one it is static. Sizes follow the transform's lossy scale.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Recipe values: "isTrigger", "offset" [x, y].
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);

    // The body this collider moves with, or none for a static collider. Up to date as of the
    // last physics step or query.
    Rigidbody2D* attachedRigidbody() const;
    // World bounds from the current transform.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;

    // The collider's parts in world space from the current transform.
    virtual void WorldShapes(std::vector<shapes::WorldShape>& out) const = 0;

protected:
    // A size or shape value changed: the physics shapes are rebuilt before the next use.
    void ShapeChanged();

private:
    friend class Physics2D;
    friend struct PhysicsWorld;
    friend class Rigidbody2D;

    Vec2 offset_{};
    bool isTrigger_ = false;

    // Physics bookkeeping, owned by Physics2D.
    Physics2D* physics_ = nullptr;
    int slot_ = -1;
    std::vector<b2Fixture*> fixtures_;
    std::vector<shapes::WorldShape> localShapes_;  // shapes as built, in body space
    b2Body* body_ = nullptr;
    Ref<Rigidbody2D> rigidbody_;
    uint64_t seenStamp_ = ~0ull;
    uint64_t chainKey_ = 0;
    int rbGeneration_ = -1;
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    bool shapeDirty_ = true;
    bool moved_ = false;    // in the moved list: rebuilt or moved since the last trigger scan
    bool pending_ = false;  // in the list of colliders the next sync looks at
    uint32_t queryStamp_ = 0;
};

}  // namespace hx

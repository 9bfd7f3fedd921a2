/*
 * Connects a collider component to the physics subsystem: enabling registers it, disabling or
 * destroying removes it, and the setters mark its shape dirty so the fixtures are rebuilt at a
 * later sync. Bounds and point tests work from WorldShapes instead of the fixtures, so they also
 * answer while the collider is unregistered.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace hx {

Collider2D::~Collider2D() {
    // With notify false the trigger pairs are dropped without exit callbacks, unlike in OnDisable.
    if (physics_) physics_->RemoveCollider(*this, false);
}

void Collider2D::Configure(const RecordReader& values) {
    values.Field("isTrigger", isTrigger_).Field("offset", offset_);
    ShapeChanged();
}

void Collider2D::OnEnable() {
    if (Physics2D* p = Physics2D::Get()) p->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this, true);
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
    if (offset_ == value) return;
    offset_ = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    if (physics_) physics_->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A queued reparent or new body can still change the owner, so the sync comes first.
    if (physics_) {
        physics_->Sync();
        return rigidbody_.Get();
    }
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    std::vector<shapes::WorldShape> parts;
    WorldShapes(parts);
    // Without parts the result is a zero-size box at the transform's position.
    if (parts.empty()) {
        Vec2 p = transform().position();
        return {p, p};
    }
    Bounds2D b = shapes::BoundsOf(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        Bounds2D o = shapes::BoundsOf(parts[i]);
        b.Encapsulate(o.min);
        b.Encapsulate(o.max);
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    std::vector<shapes::WorldShape> parts;
    WorldShapes(parts);
    for (auto& s : parts)
        if (shapes::Distance(s, point) <= 0) return true;
    return false;
}

}  // namespace hx

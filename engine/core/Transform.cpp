/*
 * Keeps a tree of 2D placements: local values are stored, and world values are worked out on
 * request by walking up the parents. x and y go through an affine map, while z is simply added
 * along the chain. Changes to local values, parent or sibling order end in Changed, which stamps
 * the whole subtree so that others can detect the move. SetParent keeps parent_ and children_ in
 * step; both are plain pointers that own nothing.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hx {

// Scales first, then rotates, then moves. With 90 degrees, scale (2, 3) and t (5, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand map is applied first, hence parent * local in LocalToWorld.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse. The identity is returned instead of dividing
    // by zero, so callers get their input back unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::~Transform() = default;

void Transform::Configure(const RecordReader& values) {
    values.Field("position", localPosition_);
    values.Field("rotation", localRotation_);
    if (values.Has("scale") && values.node()["scale"].is_number()) {
        float s = values.node()["scale"].get<float>();
        localScale_ = {s, s, s};
    } else {
        values.Field("scale", localScale_);
    }
    // The fields are written directly above so that the subtree is notified once, not once per
    // value.
    Changed();
}

// Costs a visit to every descendant, as their world values move too. With an engine the stamp
// comes from its shared counter; without one the transform counts for itself.
void Transform::Changed() {
    if (Engine* e = Engine::CurrentOrNull()) {
        e->BumpTransformStamp();
        stamp_ = e->TransformStamp();
        if (gameObject_ && gameObject().watched())
            e->JournalChange(gameObject(), EObjectChange::Moved);
    } else {
        ++stamp_;
    }
    OnTransformChanged();
    for (Transform* c : children_) c->Changed();
}

uint64_t Transform::changeStamp() const {
    return stamp_;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Changed();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
}

Affine2 Transform::LocalToWorld() const {
    Affine2 local =
        Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->LocalToWorld().Apply(localPosition_.xy());
    // The parent's scale and rotation do not touch z, so SetPosition can undo this by plain
    // subtraction.
    return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // With a parent at (10, 0) and scale 2, world (14, 0) gives local (2, 0).
    Vec2 p = parent_->LocalToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({p.x, p.y, world.z - parent_->position().z});
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    // Multiplied axis by axis, ignoring rotation between the levels. Under a rotated child of an
    // unevenly scaled parent this is approximate; LocalToWorld holds the full map.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = LocalToWorld().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = LocalToWorld().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

Vec2 Transform::TransformDirection(Vec2 localDir) const {
    float r = rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * localDir.x - sn * localDir.y, sn * localDir.x + cs * localDir.y};
}

Vec2 Transform::InverseTransformDirection(Vec2 worldDir) const {
    float r = -rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * worldDir.x - sn * worldDir.y, sn * worldDir.x + cs * worldDir.y};
}

Vec2 Transform::TransformVector(Vec2 localVec) const {
    return LocalToWorld().ApplyVector(localVec);
}

Vec2 Transform::InverseTransformVector(Vec2 worldVec) const {
    return LocalToWorld().Inverse().ApplyVector(worldVec);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: " + name() + " cannot become a child of its own descendant");
        return;
    }
    // Read before the links change, since these values come from the old parent chain.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 3 under a parent scale of 2 gives 1.5; a parent scale near zero leaves the
        // world value as the local one.
        auto safeDiv = [](float v, float s) { return std::fabs(s) < 1e-6f ? v : v / s; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        if (parent_) {
            Vec2 p = parent_->LocalToWorld().Inverse().Apply(worldPos.xy());
            localPosition_ = {p.x, p.y, worldPos.z - parent_->position().z};
        } else {
            localPosition_ = worldPos;
        }
    }
    // The hooks run after links and local values are final, so they see the new placement.
    gameObject().OnParentChanged();
    OnParentChanged();
    Changed();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions with this one already taken out: in A, B, C, moving A to 1 gives
    // B, A, C. SetAsLastSibling passes 3 there, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Changed();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name is taken and there is no going back: with two
        // children named "Info", "Info/Amount" searches the first alone. An empty path returns
        // this transform.
        for (Transform* c : at->children_) {
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    // SetParent removes entries from children_, so the loop needs a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace hx

/*
 * Turns anchors, pivot, anchored position and size into a local rect and a local position, and
 * turns outside moves back into an anchored position. Setters store a value and call Recalculate,
 * which reads the parent's current rect and passes a changed rect on to the children, so layout
 * flows from parent to child. Position changes made elsewhere arrive through OnTransformChanged.
 * lastLocal_ and applying_ tell those changes apart from the class's own writes.
 */
#include "engine/ui/RectTransform.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hx {

namespace {

struct AnchorPreset {
    const char* name;
    Vec2 min, max;
};

// Where min equals max on an axis, sizeDelta is the size itself; where they span 0 to 1, it is
// added to the parent's size. With "topStretch" in a parent 1080 wide, a sizeDelta.x of -40 gives
// a width of 1040.
constexpr AnchorPreset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"stretch", {0, 0}, {1, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"topLeft", {0, 1}, {0, 1}},
    {"topRight", {1, 1}, {1, 1}},
    {"bottomLeft", {0, 0}, {0, 0}},
    {"bottomRight", {1, 0}, {1, 0}},
    {"topStretch", {0, 1}, {1, 1}},
    {"bottomStretch", {0, 0}, {1, 0}},
    {"middleStretch", {0, 0.5f}, {1, 0.5f}},
    {"leftStretch", {0, 0}, {0, 1}},
    {"rightStretch", {1, 0}, {1, 1}},
    {"centerStretch", {0.5f, 0}, {0.5f, 1}},
};

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// Order matters: the preset comes first so that explicit anchorMin and anchorMax can override it,
// and the offsets come last because they are converted with the final pivot.
void RectTransform::Configure(const RecordReader& values) {
    Transform::Configure(values);
    if (values.Has("anchors")) {
        std::string preset;
        values.Field("anchors", preset);
        bool found = false;
        for (auto& p : kPresets) {
            if (preset == p.name) {
                anchorMin_ = p.min;
                anchorMax_ = p.max;
                found = true;
            }
        }
        if (!found && values.Ok())
            values.Fail("anchors", "unknown anchor preset \"" + preset + "\"");
    }
    values.Field("anchorMin", anchorMin_);
    values.Field("anchorMax", anchorMax_);
    values.Field("pivot", pivot_);
    values.Field("sizeDelta", sizeDelta_);
    values.Field("anchoredPosition", anchoredPosition_);
    // Both edges start from the current values, so giving one key keeps the other edge. With pivot
    // 0.5, offsets (10, 10) and (110, 60) give sizeDelta (100, 50) and anchoredPosition (60, 35).
    if (values.Has("offsetMin") || values.Has("offsetMax")) {
        Vec2 omin = offsetMin(), omax = offsetMax();
        values.Field("offsetMin", omin);
        values.Field("offsetMax", omax);
        sizeDelta_ = omax - omin;
        anchoredPosition_ = omin + Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    Recalculate();
}

// Null for a root and also for a parent that is a plain Transform; ParentRect treats both alike.
RectTransform* RectTransform::parentRect() const {
    return parent() ? dynamic_cast<RectTransform*>(parent()) : nullptr;
}

UiRect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect_ : UiRect{};
}

// The point anchoredPosition is measured from, in the parent's local space. For a parent spanning
// -100 to 100 with anchors 0 and 1, a pivot of 0.25 gives -50.
Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    Vec2 lo = parent.min() + Mul(parent.size(), anchorMin_);
    Vec2 hi = parent.min() + Mul(parent.size(), anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::Recalculate() {
    UiRect parent = ParentRect();
    Vec2 size = Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
    // The pivot is the local origin: a size of 100 with pivot 0.25 spans -25 to 75.
    UiRect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Compares the whole rect, so a pivot change also reaches the children, whose anchor points
    // start at this rect's minimum corner.
    bool sizeChanged = next != rect_;
    rect_ = next;
    Vec2 local = AnchorReference(parent) + anchoredPosition_;
    lastLocal_ = local;
    Vec3 lp = localPosition();
    if (lp.x != local.x || lp.y != local.y) {
        // While this is set, OnTransformChanged ignores the write below and does not derive
        // anchoredPosition_ from it again.
        applying_ = true;
        SetLocalPosition({local.x, local.y, lp.z});
        applying_ = false;
    }
    // Children depend on this rect and not on its position, so a plain move stops here.
    if (sizeChanged) {
        for (Transform* c : children())
            if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Recalculate();
    }
}

// Inverts the position formula of Recalculate. The rect stays valid, since its size does not
// depend on the position.
void RectTransform::OnTransformChanged() {
    if (applying_) return;
    Vec3 lp = localPosition();
    // Only a change of our own local position moves anchoredPosition; a parent's change
    // reaches us here too but leaves the local position as it was.
    if (lp.x == lastLocal_.x && lp.y == lastLocal_.y) return;
    lastLocal_ = {lp.x, lp.y};
    anchoredPosition_ = lastLocal_ - AnchorReference(ParentRect());
}

// Recalculate is needed even if the local position held, because a stretched size follows the new
// parent's rect.
void RectTransform::OnParentChanged() {
    Vec3 lp = localPosition();
    if (lp.x != lastLocal_.x || lp.y != lastLocal_.y) {
        // The world position was kept: derive the anchored position in the new parent.
        anchoredPosition_ = Vec2{lp.x, lp.y} - AnchorReference(ParentRect());
    }
    // Either way the anchored values hold in the new parent.
    Recalculate();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Recalculate();
}

// Stores both anchors before the one layout pass, so children never see a half-changed pair.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Recalculate();
}

// Moves the minimum edges and keeps the maximum ones. With pivot 0.5, size 100 and position 0,
// moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Recalculate();
}

// The mirror case: growth of the size shifts the position by the pivot's share, which keeps
// offsetMin in place.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
    Recalculate();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const UiRect& r = rect_;
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Affine2 m = LocalToWorld();
    // The 2D matrix carries no depth, so all four corners take the object's own z.
    float z = position().z;
    for (auto& c : corners) {
        Vec2 p = m.Apply(c.xy());
        c = {p.x, p.y, z};
    }
    return corners;
}

// Rotation enlarges these bounds: a 100 by 100 square turned by 45 degrees is about 141 wide.
UiRect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

// Solves the size formula for sizeDelta: a parent of 400, an anchor span of 0.5 and a wanted size
// of 300 give 100.
void RectTransform::SetSizeWithCurrentAnchors(EAxis axis, float size) {
    int i = axis == EAxis::Horizontal ? 0 : 1;
    UiRect parent = ParentRect();
    float parentSize = i == 0 ? parent.width : parent.height;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    if (i == 0)
        sizeDelta_.x = size - parentSize * span;
    else
        sizeDelta_.y = size - parentSize * span;
    Recalculate();
}

// Changes one axis and leaves the other alone. From the right edge, inset 10, size 100 and pivot
// 0.5 give position -60, so the rect spans -110 to -10 from that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(EEdge edge, float inset, float size) {
    bool horizontal = edge == EEdge::Left || edge == EEdge::Right;
    bool fromEnd = edge == EEdge::Top || edge == EEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Recalculate();
}

}  // namespace hx

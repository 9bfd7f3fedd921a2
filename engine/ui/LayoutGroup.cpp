/*
 * Shared base for groups that arrange child rects: it gathers the participating children, stores
 * the sizes a subclass computes, and turns alignment and padding into child positions. The
 * horizontal calculation comes first because it refreshes rectChildren_, which the later passes
 * can reuse.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace hx {

void ReadRecord(const RecordReader& r, RectOffset& o) {
    r.Field("left", o.left).Field("right", o.right).Field("top", o.top).Field("bottom", o.bottom);
}

void LayoutGroup::Configure(const RecordReader& values) {
    // A single number sets all four sides; otherwise padding is read as a record by ReadRecord.
    if (values.Has("padding") && values.node()["padding"].is_number()) {
        float p = values.node()["padding"].get<float>();
        padding = {p, p, p, p};
    } else {
        values.Field("padding", padding);
    }
    values.Field("childAlignment", childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// The list holds plain pointers owned elsewhere, so it is valid only until the children change and
// is rebuilt on each horizontal calculation.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* c : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (!rt || !rt->gameObject().activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(rt->gameObject())) continue;
        rectChildren_.push_back(rt);
    }
}

// An override must call this or CollectChildren itself, or it works on an outdated list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// Shares out the space left after content and padding. A width of 300 with padding 10 and 20 and
// content of 150 leaves 120; at a fraction of 0.5 the offset is 10 + 60 = 70. Content that is too
// large makes the surplus negative and shifts the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    float size = axis == 0 ? child.rect().width : child.rect().height;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    // Only touch the child when something changes: setters recompute whole subtrees.
    Vec2 amin = child.anchorMin(), amax = child.anchorMax(), ap = child.anchoredPosition(),
         sd = child.sizeDelta(), pv = child.pivot();
    if (axis == 0) {
        // Equal anchors make sizeDelta the actual size, so a stretched child becomes a fixed one
        // on this axis.
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Y grows upwards from the top anchor while pos counts downwards. With pos 10, size 40 and
        // pivot 0.5 the result is -30.
        ap.y = -pos - size * (1 - pv.y);
    }
    if (amin == child.anchorMin() && amax == child.anchorMax() && ap == child.anchoredPosition() &&
        sd == child.sizeDelta())
        return;
    if (amin != child.anchorMin() || amax != child.anchorMax()) child.SetAnchors(amin, amax);
    if (sd != child.sizeDelta()) child.SetSizeDelta(sd);
    if (ap != child.anchoredPosition()) child.SetAnchoredPosition(ap);
}

// The axis indexes two-element arrays directly, so it must be 0 or 1.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

}  // namespace hx

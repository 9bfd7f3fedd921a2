/*
 * Lays children out in one line, as a row or a column. CalcAlongAxis folds the children's sizes
 * into the group's minimum, preferred and flexible totals, and SetChildrenAlongAxis later compares
 * those totals with the real rect to size and place the children. Both get child sizes from
 * GetChildSizes, so measuring and placing agree. For a given axis the totals must be calculated
 * before its children are set.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace hx {

void HorizontalOrVerticalLayoutGroup::Configure(const RecordReader& values) {
    LayoutGroup::Configure(values);
    values.Field("spacing", spacing);
    values.Field("childControlWidth", childControlWidth);
    values.Field("childControlHeight", childControlHeight);
    values.Field("childForceExpandWidth", childForceExpandWidth);
    values.Field("childForceExpandHeight", childForceExpandHeight);
    values.Field("reverseArrangement", reverseArrangement);
}

// A controlled child is asked for its layout sizes. An uncontrolled one keeps its sizeDelta as
// both minimum and preferred, so it can't be squeezed. Expanding raises the flexible size to at
// least 1: 0 becomes 1, while 3 stays 3.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control,
                                                    bool expand, float& min, float& preferred,
                                                    float& flexible) const {
    if (control) {
        min = LayoutUtility::GetMinSize(child.gameObject(), axis);
        preferred = LayoutUtility::GetPreferredSize(child.gameObject(), axis);
        flexible = LayoutUtility::GetFlexibleSize(child.gameObject(), axis);
    } else {
        min = preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        flexible = 0;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the line: width in a column, height in a row. Across, the
    // largest child decides; along, the children add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int n = static_cast<int>(rectChildren_.size());
    for (int i = 0; i < n; ++i) {
        float min, preferred, flexible;
        GetChildSizes(*rectChildren_[i], axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after the last child too. Children of 50 and 70 with spacing 10 and
    // padding 20 give 20 + 60 + 80 - 10 = 150.
    if (!alongOtherAxis && n > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child's minimum may exceed its preferred size, so the total is lifted to keep preferred at
    // or above minimum.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int n = static_cast<int>(rectChildren_.size());
    // Reversing changes the order in which children take their places; rectChildren_ itself is
    // left alone.
    int start = reverseArrangement ? n - 1 : 0;
    int end = reverseArrangement ? -1 : n;
    int step = reverseArrangement ? -1 : 1;
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = start; i != end; i += step) {
            RectTransform& child = *rectChildren_[i];
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // Across the line, a child fills the inner size within its own limits. With size 200
            // and padding 20 the inner size is 180: a child with minimum 50 and preferred 120 gets
            // 120, or 180 if it is flexible.
            float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // An uncontrolled child keeps its size and is aligned inside its slot: 100 in a
                // slot of 180 at alignment 0.5 moves in by 40.
                float childSize = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
                SetChildAlongAxis(child, axis,
                                  startOffset + (required - childSize) * alignmentOnAxis);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        // With nobody to take the spare room, the whole block is moved by the alignment instead.
        // Otherwise the room is shared per flexible unit: size 300, preferred 240 and a flexible
        // total of 2 give 30 each.
        if (flexibleSize(axis) == 0)
            pos = GetStartOffset(axis, preferredSize(axis) -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (flexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Between the totals, children shrink in step: minimum 100,
    // preferred 200 and size 150 give 0.5. Below the minimum the factor stays 0, so children keep
    // their minimum and run past the rect.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (int i = start; i != end; i += step) {
        RectTransform& child = *rectChildren_[i];
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        // At factor 0.5 a child with minimum 40 and preferred 80 gets 60.
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float actual = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - actual) * alignmentOnAxis);
        }
        // Advances by the slot, not by the child's actual size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

}  // namespace hx

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace hx {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places the active children of its rect. The canvas runs the layout before drawing: first
// CalculateLayoutInput* bottom-up (sizes this group asks for), then SetLayout* top-down.
// Subclasses override these four to lay children out their own way.
class LayoutGroup : public Component {
public:
    // Recipe keys: "padding" ({"left", "right", "top", "bottom"} or one number),
    // "childAlignment" (UpperLeft … LowerRight).
    void Configure(const RecordReader& values) override;

    RectOffset padding;
    ETextAnchor childAlignment = ETextAnchor::UpperLeft;

    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // What this group asks of its own rect along an axis (0 horizontal, 1 vertical).
    float minSize(int axis) const { return axis == 0 ? totalMin_[0] : totalMin_[1]; }
    float preferredSize(int axis) const {
        return axis == 0 ? totalPreferred_[0] : totalPreferred_[1];
    }
    float flexibleSize(int axis) const { return axis == 0 ? totalFlexible_[0] : totalFlexible_[1]; }

    RectTransform* rectTransform() const;
    // The children that take part: active, rect transforms, not ignoring layout.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void CollectChildren();
    // The offset from the start edge (left or top) that aligns content of this size.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and places it pos from the left/top edge.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);

    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace hx

#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace hx {

// A transform that is a rectangle inside its parent's rectangle. The local position follows
// from the anchors (fractions of the parent rect), the pivot and anchoredPosition, exactly as
// in Unity: localPosition = lerp(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition,
// size = (anchorMax - anchorMin) * parentSize + sizeDelta. Setting the local position (tweens)
// moves anchoredPosition with it.
class RectTransform : public Transform {
public:
    enum class EAxis { Horizontal, Vertical };
    enum class EEdge { Left, Right, Top, Bottom };

    // Recipe keys (besides "position", "rotation", "scale"): "anchorMin", "anchorMax",
    // "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax", "anchors" (a preset
    // name: "stretch", "center", "top", "bottom", "left", "right", "topLeft", ...).
    void Configure(const RecordReader& values) override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Edges relative to the anchors (Unity's offsetMin / offsetMax).
    Vec2 offsetMin() const {
        return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    Vec2 offsetMax() const {
        return anchoredPosition_ +
               Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space (its origin is the pivot).
    const UiRect& rect() const { return rect_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right (Unity's order).
    std::array<Vec3, 4> GetWorldCorners() const;
    std::array<Vec3, 4> GetLocalCorners() const;
    // The world-space axis-aligned bounds of the corners (screen pixels under an overlay canvas).
    UiRect WorldRect() const;

    // Makes the rect this size along an axis while keeping the anchors.
    void SetSizeWithCurrentAnchors(EAxis axis, float size);
    // Anchors to one edge of the parent and places the rect inset from it with the size.
    void SetInsetAndSizeFromParentEdge(EEdge edge, float inset, float size);

    // The parent's rect, or an empty one at the origin for a root.
    UiRect ParentRect() const;
    RectTransform* parentRect() const;

    // Recomputes the rect and the local position, and those of the children when the size
    // changed. Called by every setter; layout and the root canvas call it too.
    void Recalculate();

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    Vec2 AnchorReference(const UiRect& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    UiRect rect_{-50, -50, 100, 100};
    Vec2 lastLocal_{};  // the local position last derived from the anchors
    bool applying_ = false;
};

}  // namespace hx

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace hx {

class RectTransform;

// A scroll view: dragging moves content inside the viewport; after release the content
// coasts (inertia) and springs back inside the bounds (Elastic) or stops at them (Clamped),
// with Unity's constants and maths (rubber band while dragged past an edge).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class EMovementType { Unrestricted, Elastic, Clamped };

    // Recipe keys: "content", "viewport" (paths below this object; defaults "Viewport/Content"
    // and "Viewport"), "horizontal", "vertical", "movementType", "elasticity", "inertia",
    // "decelerationRate".
    void Configure(const RecordReader& values) override;
    void Awake() override;
    void LateUpdate() override;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal = true;
    bool vertical = true;
    EMovementType movementType = EMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 … 1 along each axis (0 = left / bottom), as Unity.
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    // Moves the content's anchored position on the enabled axes.
    void SetContentAnchoredPosition(Vec2 position);

    UiEvent<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // Content bounds and view bounds in the viewport's space (for tests and the map).
    UiRect ContentBounds() const;
    UiRect ViewBounds() const;

private:
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);
    Vec2 LocalCursor(Vec2 screen) const;

    Ref<RectTransform> content_, viewport_;
    std::string contentPath_ = "Viewport/Content", viewportPath_ = "Viewport";
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{}, contentStartPosition_{}, prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace hx

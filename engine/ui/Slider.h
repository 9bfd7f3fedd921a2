#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx {

class RectTransform;

// A value between minValue and maxValue shown by a fill rect (anchored from the start to the
// value) and a handle (anchored at the value); pressing or dragging sets it from the pointer.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class EDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Recipe keys (besides the selectable's): "minValue", "maxValue", "wholeNumbers",
    // "value", "direction", "fillRect", "handleRect" (paths below this object).
    void Configure(const RecordReader& values) override;
    void Awake() override;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    EDirection direction = EDirection::LeftToRight;

    UiEvent<float> onValueChanged;
    RectTransform* fillRect() const { return fillRect_.Get(); }
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override {
        data.useDragThreshold = false;
    }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vec2 screen);

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_, handleRect_;
    std::string fillPath_ = "Fill Area/Fill", handlePath_ = "Handle Slide Area/Handle";
};

}  // namespace hx

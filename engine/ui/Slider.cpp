/*
 * Keeps a value inside a range and shows it through the anchors of a fill and a handle. Every
 * change of the value ends in Set, which clamps, stores, redraws and then notifies if asked;
 * pointer input reaches it as a fraction of the track through SetNormalizedValue. Direction plays
 * a part only where a fraction meets the screen, in UpdateVisuals and UpdateDrag.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::Slider::EDirection, {hx::Slider::EDirection::LeftToRight, "LeftToRight"},
              {hx::Slider::EDirection::RightToLeft, "RightToLeft"},
              {hx::Slider::EDirection::BottomToTop, "BottomToTop"},
              {hx::Slider::EDirection::TopToBottom, "TopToBottom"});

namespace hx {

void Slider::Configure(const RecordReader& values) {
    Selectable::Configure(values);
    values.Field("minValue", minValue_);
    values.Field("maxValue", maxValue_);
    values.Field("wholeNumbers", wholeNumbers_);
    values.Field("direction", direction);
    values.Field("fillRect", fillPath_);
    values.Field("handleRect", handlePath_);
    // Read after the range and wholeNumbers, so Set clamps against the new limits. Without a
    // "value" key the current value is clamped again: a range of 5 to 10 turns the initial 0 into
    // 5.
    float v = value_;
    values.Field("value", v);
    Set(v, false);
}

void Slider::Awake() {
    Selectable::Awake();
    auto find = [&](const std::string& path) -> RectTransform* {
        Transform* t = path.empty() ? nullptr : transform().Find(path);
        return t ? dynamic_cast<RectTransform*>(t) : nullptr;
    };
    // A rect set before Awake is kept; the path is only a fallback.
    if (!fillRect_) fillRect_ = find(fillPath_);
    if (!handleRect_) handleRect_ = find(handlePath_);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::ClampValue(float v) const {
    // Sorted, so a range given backwards, such as 10 to 0, still clamps to 0 through 10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) {
        // The same value may sit elsewhere after a range change: 5 is at 0.5 in 0 to 10 but at
        // 0.25 in 0 to 20.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    // Comes last, so listeners read the new value; one that sets the same value again stops at the
    // equality test.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    int axis = direction == EDirection::LeftToRight || direction == EDirection::RightToLeft ? 0 : 1;
    bool reverse = direction == EDirection::RightToLeft || direction == EDirection::TopToBottom;
    float n = normalizedValue();
    if (RectTransform* f = fillRect_.Get()) {
        Vec2 amin = f->anchorMin(), amax = f->anchorMax();
        if (axis == 0) {
            // A reversed fill grows from the far edge: n of 0.25 spans 0.75 to 1. The other axis
            // keeps its anchors.
            amin.x = reverse ? 1 - n : 0;
            amax.x = reverse ? 1 : n;
        } else {
            amin.y = reverse ? 1 - n : 0;
            amax.y = reverse ? 1 : n;
        }
        f->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handleRect_.Get()) {
        Vec2 amin = h->anchorMin(), amax = h->anchorMax();
        float at = reverse ? 1 - n : n;
        if (axis == 0)
            amin.x = amax.x = at;
        else
            amin.y = amax.y = at;
        h->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(Vec2 screen) {
    RectTransform* area = handleRect_ && handleRect_->parentRect() ? handleRect_->parentRect()
                          : fillRect_ && fillRect_->parentRect()
                              ? fillRect_->parentRect()
                              : dynamic_cast<RectTransform*>(&transform());
    if (!area) return;
    Vec2 local = area->InverseTransformPoint(Vec3{screen, 0}).xy();
    const UiRect& r = area->rect();
    int axis = direction == EDirection::LeftToRight || direction == EDirection::RightToLeft ? 0 : 1;
    bool reverse = direction == EDirection::RightToLeft || direction == EDirection::TopToBottom;
    // A rect starting at -100 and 200 wide puts a local x of 50 at (50 + 100) / 200 = 0.75, or
    // 0.25 once reversed. A rect without size gives 0 instead of dividing by it.
    float t = axis == 0 ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                        : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActive() && IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActive() && IsInteractable()) UpdateDrag(data.position);
}

}  // namespace hx

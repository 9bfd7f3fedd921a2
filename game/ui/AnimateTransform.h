#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace hx {
class RectTransform;
}

namespace hexpop {

// One simple tween of a rectangle's property, as a template describes it.
struct TweenAnimationParameters {
    hx::Vec3 startValue{0, 0, 0};
    hx::Vec3 targetValue{0, 0, 0};
    float duration = 1;
    float delay = 0;
    hx::EEase easeType = hx::EEase::Linear;
    bool loop = false;
    hx::ELoopType loopType = hx::ELoopType::Restart;
};

void ReadRecord(const hx::RecordReader& r, TweenAnimationParameters& out);

// Plays simple tweens on its own rectangle while enabled: its anchored position, rotation,
// scale and size each from a start value to a target value, once or looping. A property
// without parameters, or whose target is zero, is left alone.
class AnimateTransform : public hx::Component {
public:
    std::optional<TweenAnimationParameters> position;   // Move
    std::optional<TweenAnimationParameters> rotation;   // Rotate (degrees, z turns the flat UI)
    std::optional<TweenAnimationParameters> scale;      // Scale
    std::optional<TweenAnimationParameters> sizeDelta;  // Size (x, y)
    hx::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const hx::RecordReader& values) override;

private:
    hx::RectTransform* Rect();
};

}  // namespace hexpop

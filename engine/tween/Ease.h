/*
 * Names the available easing curves, declares the function that evaluates them and ties each curve
 * to a text name. A new curve needs an enumerator, a case in Evaluate and a name pair; without the
 * case, Evaluate returns the clamped t.
 */
#pragma once

#include "engine/core/RecordReader.h"

namespace hx {

// Easing functions of normalised time (0 → 0, 1 → 1), the usual Penner set.
enum class EEase {
    Linear,
    // In variants start slowly, Out variants end slowly, and InOut variants do both, passing 0.5
    // halfway.
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    // InBack dips below 0 near the start, OutBack passes 1 near the end, and InOutBack does both.
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    // Bounce eases touch the limits several times but, unlike back and elastic, do not cross them.
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Ease {
// Overshoot of the back eases (10 % beyond the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;
// t is clamped to [0, 1]; back and elastic eases leave [0, 1] in between.
float Evaluate(EEase ease, float t);
}  // namespace Ease

}  // namespace hx

// Names match the enumerators letter for letter, so renaming one side means changing the other.
HX_ENUM_NAMES(hx::EEase, {hx::EEase::Linear, "Linear"}, {hx::EEase::InSine, "InSine"},
              {hx::EEase::OutSine, "OutSine"}, {hx::EEase::InOutSine, "InOutSine"},
              {hx::EEase::InQuad, "InQuad"}, {hx::EEase::OutQuad, "OutQuad"},
              {hx::EEase::InOutQuad, "InOutQuad"}, {hx::EEase::InCubic, "InCubic"},
              {hx::EEase::OutCubic, "OutCubic"}, {hx::EEase::InOutCubic, "InOutCubic"},
              {hx::EEase::InQuart, "InQuart"}, {hx::EEase::OutQuart, "OutQuart"},
              {hx::EEase::InOutQuart, "InOutQuart"}, {hx::EEase::InExpo, "InExpo"},
              {hx::EEase::OutExpo, "OutExpo"}, {hx::EEase::InOutExpo, "InOutExpo"},
              {hx::EEase::InCirc, "InCirc"}, {hx::EEase::OutCirc, "OutCirc"},
              {hx::EEase::InOutCirc, "InOutCirc"}, {hx::EEase::InBack, "InBack"},
              {hx::EEase::OutBack, "OutBack"}, {hx::EEase::InOutBack, "InOutBack"},
              {hx::EEase::InElastic, "InElastic"}, {hx::EEase::OutElastic, "OutElastic"},
              {hx::EEase::InOutElastic, "InOutElastic"}, {hx::EEase::InBounce, "InBounce"},
              {hx::EEase::OutBounce, "OutBounce"}, {hx::EEase::InOutBounce, "InOutBounce"});

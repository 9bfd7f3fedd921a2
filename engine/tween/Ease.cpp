/*
 * Maps a progress value to an eased one, with one formula per case of a single switch. Evaluate
 * clamps its input first, so the formulas can rely on t lying in [0, 1]. Bounce and elastic are
 * built from one Out function each: the In form is that curve turned around as 1 - Out(1 - t), and
 * InOut joins a half-size In to a half-size Out at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace hx::Ease {

namespace {

constexpr float kHalfPi = kPi / 2;
// Elastic period and its phase shift for an amplitude of 1.
constexpr float kElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 for t = 0, so OutElastic starts at 1 - 1 = 0.
constexpr float kElasticShift = kElasticPeriod / 4;

// Four parabolas of equal steepness, where 7.5625 is 2.75 squared. The first reaches 1 at t = 1 /
// 2.75; each later one is centred on its interval and lifted so that it meets its neighbours at 1.
// In the second, the edges lie 0.5 / 2.75 from the centre, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0) return 0;
    // The formula alone would end near 1.0005, as the decaying sine is not at a zero there, so the
    // end is returned exactly.
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t - kElasticShift) * 2 * kPi / kElasticPeriod) + 1;
}

float InElastic(float t) {
    return 1 - OutElastic(1 - t);
}

}  // namespace

float Evaluate(EEase ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case EEase::Linear:
            return t;
        case EEase::InSine:
            return 1 - std::cos(t * kHalfPi);
        case EEase::OutSine:
            return std::sin(t * kHalfPi);
        case EEase::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EEase::InQuad:
            return t * t;
        case EEase::OutQuad:
            return -t * (t - 2);
        case EEase::InOutQuad:
            // Both halves give 0.5 at the middle, and the other InOut cases meet there in the same
            // way.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EEase::InCubic:
            return t * t * t;
        case EEase::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case EEase::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case EEase::InQuart:
            return t * t * t * t;
        case EEase::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case EEase::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case EEase::InExpo:
            // The power is still 2^-10, about 0.001, at t = 0, so the end point is set by hand;
            // OutExpo and InOutExpo do the same for theirs.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case EEase::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EEase::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                            : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case EEase::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EEase::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case EEase::InOutCirc:
            // Each half stays within its own range, which keeps the values under both square roots
            // from going negative.
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            return 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case EEase::InBack:
            // The bracket is negative for small t, which pulls the curve below 0 first: at t = 0.5
            // the result is about -0.088.
            return t * t * ((s + 1) * t - s);
        case EEase::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EEase::InOutBack: {
            // Each half is drawn at half height, so the overshoot constant is enlarged to keep the
            // dip and the overshoot at about 10 % of the whole change.
            constexpr float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * u * u * ((s2 + 1) * u - s2);
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case EEase::InElastic:
            return InElastic(t);
        case EEase::OutElastic:
            return OutElastic(t);
        case EEase::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2 * t) : 0.5f * OutElastic(2 * t - 1) + 0.5f;
        case EEase::InBounce:
            return 1 - OutBounce(1 - t);
        case EEase::OutBounce:
            return OutBounce(t);
        case EEase::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t))
                            : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace hx::Ease

/*
 * Stores keys sorted by time and blends between neighbours with cubic Hermite segments.
 * Constructors, factories and AddKey go through Sort, because the binary search in Evaluate relies
 * on ascending times. Records are read into a temporary key list first and become a curve only
 * when the reader reports no error.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace hx {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    AnimationCurve c({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
    c.MakeLinear();
    return c;
}

// Flat tangents at both ends give a smoothstep: a quarter of the way through, 0.15625 of the
// change is done, and halfway 0.5.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

// The sort is stable, so keys with equal times keep the order they were given in.
void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
    keys_.push_back(key);
    Sort();
}

void AnimationCurve::MakeLinear() {
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size. Keys (0, 0) and
    // (2, 6) get slope 3; two keys at one time get 0 instead of a division by zero.
    for (size_t i = 0; i + 1 < keys_.size(); ++i) {
        float dt = keys_[i + 1].time - keys_[i].time;
        float slope = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
        keys_[i].outTangent = slope;
        keys_[i + 1].inTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN must be caught here: it fails each comparison, so the search below would return end().
    // With the next check, this guarantees a key on both sides of time.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // stepped
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::EvaluateNormalized(float t) const {
    // As an ease, an empty curve acts as linear rather than sticking at 0.
    if (keys_.empty()) return t;
    float t0 = keys_.front().time;
    float t1 = keys_.back().time;
    return Evaluate(t0 + (t1 - t0) * t);
}

void ReadRecord(const RecordReader& r, Keyframe& out) {
    r.Required("time", out.time).Required("value", out.value);
    r.Field("inTangent", out.inTangent).Field("outTangent", out.outTangent);
}

void ReadRecord(const RecordReader& r, AnimationCurve& out) {
    std::vector<Keyframe> keys;
    bool linear = false;
    r.Field("keys", keys).Field("linear", linear);
    if (!r.Ok()) return;
    // Slopes depend on which keys are neighbours, so MakeLinear has to follow the sorting done by
    // the constructor.
    out = AnimationCurve(std::move(keys));
    if (linear) out.MakeLinear();
}

}  // namespace hx

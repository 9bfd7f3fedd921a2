#pragma once

#include <vector>

#include "engine/core/RecordReader.h"

namespace hx {

// One key of a curve: a value at a time with the slopes of the curve on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of cubic Hermite segments between keys, the designer's way to shape a value over
// time (score multipliers by combo, custom eases). Outside its keys it holds the first or
// last value. An empty curve evaluates to 0.
//
// Record form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...],
//               "linear": false}
// Keys may be in any order. With "linear": true the tangents are ignored and each segment is
// a straight line between its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    // The curve read over its own time span mapped to [0, 1]; used when it serves as an ease.
    float EvaluateNormalized(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    // Sets every tangent so that each segment is the straight line between its keys.
    void MakeLinear();

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

void ReadRecord(const RecordReader& r, Keyframe& out);
void ReadRecord(const RecordReader& r, AnimationCurve& out);

}  // namespace hx

#pragma once

#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A curve of keys with tangents, evaluated with cubic Hermite segments and clamped at both
// ends. Records write it as {"keys": [{"time": 0, "value": 1, "inTangent": 0,
// "outTangent": 0}, ...]}; tangents default to 0.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

struct Curve {
    std::vector<CurveKey> keys;

    float Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

void ReadRecord(const hx::RecordReader& r, CurveKey& out);
void ReadRecord(const hx::RecordReader& r, Curve& out);

}  // namespace hexpop

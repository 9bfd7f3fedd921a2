/*
 * Evaluates keyed curves and reads them from records. Evaluate relies on ascending key times,
 * which the record reader enforces.
 */
#include "game/system/Curve.h"

#include <algorithm>

namespace hexpop {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const CurveKey& a = keys[i];
        const CurveKey& b = keys[i + 1];
        if (t > b.time) continue;
        float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        float s = (t - a.time) / dt;
        float s2 = s * s, s3 = s2 * s;
        // Hermite weights; dt turns the slopes into per-segment tangents. From value 0 to 1 with
        // flat tangents, s = 0.25 gives h01 = 0.15625.
        float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
        float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

void ReadRecord(const hx::RecordReader& r, CurveKey& out) {
    r.Field("time", out.time).Field("value", out.value);
    r.Field("inTangent", out.inTangent).Field("outTangent", out.outTangent);
}

void ReadRecord(const hx::RecordReader& r, Curve& out) {
    r.Field("keys", out.keys);
    if (!r.Ok()) return;
    for (size_t i = 1; i < out.keys.size(); ++i) {
        // Equal times pass and make a step: between other keys, two keys at time 1 give the first
        // value at t = 1 and continue from the second after it.
        if (out.keys[i].time < out.keys[i - 1].time) {
            // The error names the full path: a curve at "fade" reports "fade.keys".
            r.Fail(r.where().empty() ? "keys" : r.where() + ".keys",
                   "must be in ascending time order");
            return;
        }
    }
}

}  // namespace hexpop

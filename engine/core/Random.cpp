/*
 * Turns raw engine output into ranged integers, floats and points in a circle.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace hx {

namespace {
// Our own mapping from raw bits keeps sequences identical across standard libraries.
double Unit53(uint64_t bits) {
    // The top 53 bits fit a double exactly; scaling by 2^-53 gives a value from 0 up to but
    // excluding 1.
    return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns the minimum without drawing, so the sequence doesn't advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits so the subtraction can't overflow. Range(2, 5) has span 3 and yields 2 to
    // 4.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(engine_() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + static_cast<float>(Unit53(engine_())) * (maxInclusive - minInclusive);
}

float Random::Value() {
    return static_cast<float>(Unit53(engine_()));
}

Vec2 Random::InsideUnitCircle() {
    float angle = static_cast<float>(Unit53(engine_()) * 2.0 * 3.14159265358979323846);
    // The square root spreads points evenly by area; an unadjusted radius would crowd the centre.
    float radius = std::sqrt(static_cast<float>(Unit53(engine_())));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace hx

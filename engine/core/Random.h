#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace hx {

// The engine's one random generator. Seeded at start-up (headless runs take the seed from
// the command line), so the same seed replays the same game.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1]
    Vec2 InsideUnitCircle();
    uint64_t NextU64() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace hx

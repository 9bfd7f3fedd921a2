#pragma once

#include <vector>

#include "base/CSingleton.h"

namespace hexpop {

// Random helpers over the engine's generator.
class RandomCenter : public CSingleton<RandomCenter> {
public:
    // Seeds the engine's generator from the clock's millisecond, except in headless runs,
    // whose seed makes a run replayable.
    RandomCenter();

    void InitState(int seed);
    float GetRandom();
    float GetFloatRange(float min, float max);
    int GetIntRange(int min, int max);
    // Distinct values of [min, max) when the range is larger than count (at most 100000
    // draws); otherwise min, min+1, ..., max-1 in order.
    std::vector<int> GetRandomList(int min, int max, int count);
};

// Draws the indices 0 .. count-1 in random order, each once.
class RandomIdxs {
public:
    void Reset(int count);
    // -1 once every index was drawn.
    int GetValue();
    bool Empty() const { return ranIdxs.empty(); }

    std::vector<int> ranIdxs;
    int idxTemp = 0;
    int valueTemp = 0;
};

}  // namespace hexpop

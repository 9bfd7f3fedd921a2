/*
 * Seeds and draws from the current engine's random generator, which is shared: constructing a
 * RandomCenter or calling InitState restarts the sequence for its other users too. A headless
 * engine keeps the seed it has. RandomIdxs draws from the same generator to hand out indexes
 * without repeats.
 */
#include "payment/utils/RandomCenter.h"

#include <algorithm>
#include <chrono>

namespace hexpop {

RandomCenter::RandomCenter() {
    auto& engine = hx::Engine::Current();
    if (engine.config().headless) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // The whole millisecond count: with only the millisecond of the second there would be a
    // thousand sequences, and nonces and order ids would repeat between players.
    engine.random().Seed(static_cast<uint64_t>(ms));
}

void RandomCenter::InitState(int seed) {
    hx::Engine::Current().random().Seed(static_cast<uint64_t>(seed));
}
float RandomCenter::GetRandom() {
    return hx::Engine::Current().random().Value();
}
float RandomCenter::GetFloatRange(float min, float max) {
    return hx::Engine::Current().random().Range(min, max);
}
int RandomCenter::GetIntRange(int min, int max) {
    return hx::Engine::Current().random().Range(min, max);
}

// Draws distinct values from min up to but not including max. A range no larger than count is
// returned whole in ascending order, and the cap on draws can leave the list short.
std::vector<int> RandomCenter::GetRandomList(int min, int max, int count) {
    std::vector<int> out;
    if (static_cast<long long>(max) - min > count) {
        for (int draws = 0; draws < 100000 && static_cast<int>(out.size()) < count; ++draws) {
            int v = GetIntRange(min, max);
            if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        }
    } else {
        for (int v = min; v < max; ++v) out.push_back(v);
    }
    return out;
}

void RandomIdxs::Reset(int count) {
    ranIdxs.clear();
    for (int i = 0; i < count; ++i) ranIdxs.push_back(i);
}

// Removes what it returns, so each index comes once per Reset; -1 means none are left.
int RandomIdxs::GetValue() {
    if (ranIdxs.empty()) return -1;
    idxTemp = hx::Engine::Current().random().Range(0, static_cast<int>(ranIdxs.size()));
    valueTemp = ranIdxs[static_cast<size_t>(idxTemp)];
    ranIdxs.erase(ranIdxs.begin() + idxTemp);
    return valueTemp;
}

}  // namespace hexpop

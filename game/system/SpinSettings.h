#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A segment of the lucky wheel. `resource` names a resource: "Coins", "Life" or a boost
// resource's record name.
struct RewardSettingSpin {
    std::string resource;
    std::string rewardVisualTemplate;
    int count = 0;
};

// "Settings/SpinSettings".
struct SpinSettings {
    static constexpr const char* kPath = "Settings/SpinSettings";
    int costToSpin = 10;
    std::vector<RewardSettingSpin> rewards;
};

void ReadRecord(const hx::RecordReader& r, RewardSettingSpin& out);
void ReadRecord(const hx::RecordReader& r, SpinSettings& out);

}  // namespace hexpop

#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A daily bonus reward; `resource` names a resource as in RewardSettingSpin.
struct RewardSetting {
    std::string resource;
    int count = 0;
};

// "Settings/DailyBonusSettings".
struct DailyBonusSettings {
    static constexpr const char* kPath = "Settings/DailyBonusSettings";
    std::vector<RewardSetting> rewards;
};

void ReadRecord(const hx::RecordReader& r, RewardSetting& out);
void ReadRecord(const hx::RecordReader& r, DailyBonusSettings& out);

}  // namespace hexpop

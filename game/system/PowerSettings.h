/*
 * Describes the record that pairs each power with the template of the ball given for it, together
 * with one numeric step; the two ReadRecord overloads take a single list entry and the whole
 * record.
 */
#pragma once

#include <string>
#include <vector>

#include "base/SingletonScriptableSettings.h"
#include "game/system/EPower.h"

namespace hexpop {

struct PowerSetting {
    EPower power = EPower::None;
    std::string powerBallTemplate;  // template name of the Ball given for that power
};

// "Settings/PowerSettings".
struct PowerSettings : SingletonScriptableSettings<PowerSettings> {
    static constexpr const char* kPath = "Settings/PowerSettings";
    std::vector<PowerSetting> powerColorSettings;
    float powerStep = 0.1f;
};

void ReadRecord(const hx::RecordReader& r, PowerSetting& out);
void ReadRecord(const hx::RecordReader& r, PowerSettings& out);

}  // namespace hexpop

#pragma once

#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

struct GoMapAfter {
    bool skipMap = false;
    int untilLevel = 1;
};

// Lives, coins, prices and the rules of continuing; "Settings/GameSettings".
struct GameSettings {
    static constexpr const char* kPath = "Settings/GameSettings";

    // The fields that must be positive default to playable values: a missing or rejected
    // record still gives a game that can be played.
    int MaxLife = 5;
    int coins = 0;
    int refillLifeCost = 0;
    int TotalTimeForRestLifeHours = 0;
    int TotalTimeForRestLifeMin = 15;
    int TotalTimeForRestLifeSec = 0;
    int continuePrice = 0;
    int movesContinue = 0;
    int timeContinue = 30;
    hexpop::GoMapAfter GoMapAfter;
    bool openMenuPlay = false;
    int matchSettingsCount = 3;
    std::string privacyPolicyUrl;
    // Scheme and host of the world-time service; empty: use the device clock. The local
    // sandbox by default (`make run` starts it); a public service is a deployment choice.
    std::string timeServiceHost = "http://127.0.0.1:8870";

    // Seconds to restore one life.
    int RefillPeriodSeconds() const {
        return TotalTimeForRestLifeHours * 3600 + TotalTimeForRestLifeMin * 60 +
               TotalTimeForRestLifeSec;
    }
};

void ReadRecord(const hx::RecordReader& r, GoMapAfter& out);
void ReadRecord(const hx::RecordReader& r, GameSettings& out);

}  // namespace hexpop

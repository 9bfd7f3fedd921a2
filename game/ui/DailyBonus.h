#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/system/DailyBonusSettings.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class GameObject;
}

namespace hexpop {

class DayHandle;

// The daily gift: a row of day tiles, today's glittering. Showing it moves the streak on
// by one tile for a new day (a missed day does not reset it; after the last tile it starts
// again at the first); closing it, whichever way, credits today's reward once and flies it
// to the counter.
class DailyBonus : public PopupWithCurrencyLabel {
public:
    std::vector<hx::Ref<DayHandle>> dayHandles;
    DailyBonusSettings settings;
    int rewardStreak = 0;

    static void Build(hx::GameObject& go, DailyBonus& popup);

    void OnEnable() override;
    // The stored "RewardStreak" (-1 before the first bonus).
    static int GetRewardStreak();
    // A new day since "DailyBonusDay": the next tile, stored with today. Otherwise the
    // stored tile.
    int UpdateRewardStreak();
    static DailyBonusSettings LoadSettings(const std::string& path);
    // Credits today's reward (once), then the fly-in, then the close.
    void Close() override;

    bool credited() const { return credited_; }

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    bool credited_ = false;
};

}  // namespace hexpop

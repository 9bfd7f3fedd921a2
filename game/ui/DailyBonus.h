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
// again at the first) and stores that tile's reward as waiting; closing it, whichever way,
// credits the waiting reward once and flies it to the counter. A reward left waiting (the
// game was killed with the bonus open) is shown again at the next map visit.
class DailyBonus : public PopupWithCurrencyLabel {
public:
    std::vector<hx::Ref<DayHandle>> dayHandles;
    DailyBonusSettings settings;
    int rewardStreak = 0;

    static void Build(hx::GameObject& go, DailyBonus& popup);

    void OnEnable() override;
    // The stored "RewardStreak" (-1 before the first bonus).
    static int GetRewardStreak();
    // A reward shown and not collected: its tile again. A new day since "DailyBonusDay":
    // the next tile, stored with today and as the reward waiting. Otherwise the stored tile.
    int UpdateRewardStreak();
    // The stored "DailyBonusPending": the tile whose reward waits to be collected, -1 none.
    static int PendingReward();
    static DailyBonusSettings LoadSettings(const std::string& path);
    // Credits the waiting reward (once), then the fly-in, then the close.
    void Close() override;

    bool credited() const { return credited_; }

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    bool credited_ = false;
};

}  // namespace hexpop

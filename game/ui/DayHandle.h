#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/system/DailyBonusSettings.h"
#include "game/ui/EDailyStatus.h"

namespace hx {
class GameObject;
class Text;
}  // namespace hx

namespace hexpop {

// One day tile of the daily bonus: "Day N", the amount, the tick of a day taken, the glitter
// of today's tile and the grey of the days to come.
class DayHandle : public hx::Component {
public:
    hx::Ref<hx::GameObject> check;
    hx::Ref<hx::Text> dayText;
    hx::Ref<hx::Text> coinsCountText;
    // The amount's colour on a locked day (the font material of the locked look).
    hx::Color lockedFontMaterial{0.55f, 0.55f, 0.6f, 1};
    std::string sparkleTemplate;

    EDailyStatus DailyStatus() const { return status_; }
    const RewardSetting& RewardData() const { return reward_; }

    void SetDay(int day, const RewardSetting& reward);
    void SetStatus(EDailyStatus status);

private:
    EDailyStatus status_ = EDailyStatus::locked;
    RewardSetting reward_;
    hx::Ref<hx::GameObject> sparkle_;
};

}  // namespace hexpop

/*
 * Shows one day's reward and status on its tile. SetDay keeps the reward that DailyBonus later
 * pays out through RewardData, and SetStatus passes the status on to the toggles below it.
 */
#include "game/ui/DayHandle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "game/ui/DayToggle.h"

namespace hexpop {

void DayHandle::SetDay(int day, const RewardSetting& reward) {
    reward_ = reward;
    if (hx::Text* t = dayText.Get()) t->SetText("Day " + std::to_string(day));
    if (hx::Text* t = coinsCountText.Get()) t->SetText(std::to_string(reward.count));
}

void DayHandle::SetStatus(EDailyStatus status) {
    status_ = status;
    if (hx::GameObject* tick = check.Get()) tick->SetActive(status == EDailyStatus::passed);
    // An existing sparkle_ blocks a second one, so setting current again does not stack effects;
    // an empty template name means no glitter.
    if (status == EDailyStatus::current && !sparkle_ && !sparkleTemplate.empty()) {
        auto& templates = hx::Engine::Current().templates();
        if (templates.Has(sparkleTemplate))
            if (hx::GameObject* fx = templates.Instantiate(sparkleTemplate, &transform())) {
                fx->transform().SetPosition(transform().position());
                sparkle_ = fx;
            }
    }
    if (hx::Text* t = coinsCountText.Get()) {
        if (status == EDailyStatus::locked) t->SetColor(lockedFontMaterial);
        // Reads the tick's state set above: the amount shows only while the tick is hidden, or
        // where there is none.
        t->gameObject().SetActive(!check || !check->activeSelf());
    }
    for (DayToggle* toggle : GetComponentsInChildren<DayToggle>(true)) toggle->SetStatus(status);
}

}  // namespace hexpop

/*
 * Turns the refill timer's reports into a countdown text. While enabled the label subscribes to
 * the timer; each report is joined with the current life count and the settings copied in
 * OnEnable, then formatted by Text.
 */
#include "game/ui/LifeTimerLabel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/system/GameManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

std::string LifeTimerLabel::Text(float seconds, int lives, int maxLife) {
    if (lives >= maxLife) return "FULL";
    // Negative time counts as 0 and fractions are dropped: 3905.9 becomes 3905, which is 1 hour,
    // 65 % 60 = 5 minutes and 5 seconds, shown as 01:05:05.
    const long total = std::lround(std::floor(std::max(0.0f, seconds)));
    const long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char buf[32];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", m, s);
    return buf;
}

void LifeTimerLabel::Awake() {
    // A label assigned by the builder is kept.
    if (!label) label = gameObject().GetComponent<hx::Text>();
}

void LifeTimerLabel::OnEnable() {
    if (GameManager* gm = GameManager::instance()) {
        lifeResource = gm->life;
        gameSettings = gm->GameSettings();
    }
    LifeRefillTimer::OnUpdateTime().Subscribe(this, &LifeTimerLabel::UpdateLabel);
}

void LifeTimerLabel::OnDisable() {
    LifeRefillTimer::OnUpdateTime().Unsubscribe(this, &LifeTimerLabel::UpdateLabel);
}

void LifeTimerLabel::UpdateLabel(float seconds) {
    if (!lifeResource) return;
    ui::SetShadowLabelText(label.Get(),
                           Text(seconds, lifeResource->Resource, gameSettings.MaxLife));
}

}  // namespace hexpop

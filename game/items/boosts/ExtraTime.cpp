/*
 * Supplies the seconds LevelModeBoost::Apply adds, falling back to the GameSettings default when
 * there is no GameManager.
 */
#include "game/items/boosts/ExtraTime.h"

#include "game/system/GameManager.h"
#include "game/system/GameSettings.h"

namespace hexpop {

int ExtraTime::Amount(const BoostParameters& /*parameters*/) const {
    if (auto* gm = GameManager::instance()) return gm->GameSettings().timeContinue;
    return GameSettings{}.timeContinue;
}

}  // namespace hexpop

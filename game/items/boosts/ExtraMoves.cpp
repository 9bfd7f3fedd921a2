/*
 * Supplies the number of moves LevelModeBoost::Apply adds, from the settings entry.
 */
#include "game/items/boosts/ExtraMoves.h"

#include "game/system/BoostSettings.h"

namespace hexpop {

int ExtraMoves::Amount(const BoostParameters& parameters) const {
    return parameters.countItems;
}

}  // namespace hexpop

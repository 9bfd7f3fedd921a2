/*
 * Checks the current level's mode in Activate before the boost is spent; Apply then adds the
 * subclass's Amount and announces the boost's end in the same call.
 */
#include "game/items/boosts/LevelModeBoost.h"

#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/MovesTimeManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
// The level being played, or the one the menu shows.
const Level* CurrentLevel() {
    return LevelLoader::instance().CurrentLevel.get();
}
}  // namespace

bool LevelModeBoost::Serves(const Level* level) const {
    return !level || level->levelMode == levelMode;
}

bool LevelModeBoost::Activate(const BoostParameters& parameters) {
    if (!Serves(CurrentLevel())) return false;
    return BoostResource::Activate(parameters);
}

void LevelModeBoost::Apply(const BoostParameters& parameters) {
    BoostResource::Apply(parameters);
    auto* moves = MovesTimeManager::instance();
    // With no manager or another mode nothing is added, yet BoostDeactivated is still raised, so
    // listeners see the boost end.
    if (moves && moves->levelLevelMode == levelMode) moves->AddMoves(Amount(parameters));
    EventManager::Get<EGameEvent::BoostDeactivated>().Invoke(this);
}

}  // namespace hexpop

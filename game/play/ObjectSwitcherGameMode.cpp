/*
 * Turns the level-loaded event into two opposite flags, one for each list of callbacks.
 */
#include "game/play/ObjectSwitcherGameMode.h"

#include "game/levels/Level.h"
#include "game/system/EventManager.h"

namespace hexpop {

void ObjectSwitcherGameMode::OnEnable() {
    EventManager::Get<EGameEvent::LevelLoaded>().Subscribe(this,
                                                           &ObjectSwitcherGameMode::OnLevelLoaded);
}

void ObjectSwitcherGameMode::OnDisable() {
    EventManager::Get<EGameEvent::LevelLoaded>().Unsubscribe(
        this, &ObjectSwitcherGameMode::OnLevelLoaded);
}

void ObjectSwitcherGameMode::OnLevelLoaded(const Level* level) {
    if (!level) return;
    const bool moves = level->levelMode == ELevelMode::Moves;
    // Both lists are called on each load, so the variant not in use is told false. Looping over a
    // copy lets a callback change the list.
    for (auto& cb : std::vector(OnMovesMode))
        if (cb) cb(moves);
    for (auto& cb : std::vector(OnTimeMode))
        if (cb) cb(!moves);
}

}  // namespace hexpop

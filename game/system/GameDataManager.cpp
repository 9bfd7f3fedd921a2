/*
 * Progress lives in the stored keys and, for the running game, in Level, which OnEnable reads back
 * from them. SaveLevel updates both and then flushes; a failed flush is logged and Level keeps its
 * new value.
 */
#include "game/system/GameDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

void GameDataManager::OnEnable() {
    Level = StoredKeys::GetInt(StoredKeys::Level);
}

void GameDataManager::SaveLevel(int levelNumber, int score) {
    auto& prefs = hx::Engine::Current().prefs();
    // Replaying an older level never takes a level reached away.
    Level = std::max(StoredKeys::GetInt(StoredKeys::Level), levelNumber + 1);
    // Winning level 3 with 7 stored gives max(7, 4) = 7, so nothing is written.
    if (StoredKeys::GetInt(StoredKeys::Level) < Level) prefs.SetInt(StoredKeys::Level, Level);
    const std::string scoreKey = StoredKeys::LevelScoreKey(levelNumber);
    if (prefs.GetInt(scoreKey, 0) < score) prefs.SetInt(scoreKey, score);
    if (!prefs.Save()) hx::Log::Error("Level progress could not be saved");
}

}  // namespace hexpop

#pragma once

#include "base/SingletonBehaviour.h"

namespace hexpop {

// The player's progress: the highest unlocked level and each level's best score.
class GameDataManager : public SingletonBehaviour<GameDataManager> {
public:
    int Level = 1;

    // A won level: unlocks the next one (a replayed older level lowers neither Level nor the
    // stored "Level"), keeps the best score under "LevelScore" + number, and flushes.
    void SaveLevel(int levelNumber, int score);

    void OnEnable() override;
};

}  // namespace hexpop

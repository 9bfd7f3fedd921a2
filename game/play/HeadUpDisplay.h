#pragma once

#include <vector>

#include "base/SingletonBehaviour.h"

namespace hexpop {

class Level;
class LevelManager;

// What the play loop tells the head-up display of a level. The display itself (the UI's
// GameUIManager) is built above the play loop and found in the scene through this base.
class HeadUpDisplay : public SingletonBehaviour<HeadUpDisplay> {
public:
    // The score bar's stars and the targets of a level that is starting; the display also
    // builds the target controllers.
    virtual void InitScoreAndTarget(const std::vector<int>& stars, const Level& level,
                                    LevelManager* levelManager) = 0;
    virtual void UpdateScore(int score) = 0;
    // Moves left, or seconds in a time level.
    virtual void UpdateMoves(int moves) = 0;
};

}  // namespace hexpop

/*
 * Holds the remaining count of one target, taken from the level or counted in the grid at
 * construction, and lowers it by one per collected item.
 */
#include "game/play/TargetObjectModel.h"

#include <algorithm>

#include "game/levels/Target.h"
#include "game/play/LevelManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"

namespace hexpop {

TargetObjectModel::TargetObjectModel(const Target& levelTarget, int count_, int targetIndex_,
                                     LevelManager* levelManager_)
    : targetIndex(targetIndex_), levelManager(levelManager_), target(levelTarget.target) {
    countFromField = target && target->countFromField;
    // CountFromField reads targetIndex, set above, and the current grid, so the balls must be in
    // place before the model is made; without a grid the count is 0.
    count = countFromField ? CountFromField() : count_;
}

int TargetObjectModel::CountFromField() const {
    LevelGridManager* grid = LevelGridManager::Current();
    if (!grid) return 0;
    int n = 0;
    for (auto& row : grid->balls)
        for (auto& slot : row)
            if (Ball* ball = slot.Get(); ball && ball->IsTarget(targetIndex)) ++n;
    return n;
}

void TargetObjectModel::OnCount() {
    count = std::max(0, count - 1);
}

}  // namespace hexpop

#include "game/clearing/SeparatingBallManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/levels/Level.h"

namespace hexpop {

void SeparatingBallManager::Init(BallGrid& grid, std::shared_ptr<const Level> levelToPlay) {
    balls = &grid;
    level = std::move(levelToPlay);
}

hx::RoutineHandle SeparatingBallManager::CheckSeparatedBalls() {
    return StartCoroutine(Separate());
}

std::vector<Ball*> SeparatingBallManager::Prepare(BallGrid& grid, const Level* level,
                                                  EBallFlags filterFlags) {
    std::vector<Ball*> out;
    // Balls queued for destruction stay queued: the destroy manager waits on their mark, and
    // they are its to destroy, not ours to drop.
    std::vector<Ball*> queued;
    for (auto& row : grid)
        for (auto& slot : row)
            if (Ball* b = slot.Get(); b && b->HasFlag(EBallFlags::MarkedForDestroy))
                queued.push_back(b);
    LevelUtils::ClearMarks(grid);
    for (Ball* b : queued) b->AddFlag(EBallFlags::MarkedForDestroy);
    const auto& connected = LevelUtils::GetConnectedBalls(filterFlags);
    size_t present = 0;
    for (auto& row : grid)
        for (auto& slot : row) present += slot ? 1 : 0;
    if (connected.size() >= present) return out;

    const bool rotating = level && level->levelType == ELevelTypes::Rotating;
    for (size_t r = grid.size(); r-- > 0;) {
        // Copy the row: a ball that starts to fall may leave its slot at once.
        std::vector<hx::Ref<Ball>> row = grid[r];
        for (auto& slot : row) {
            Ball* b = slot.Get();
            if (!b || !b->HasFlag(EBallFlags::Pinned)) continue;
            if (r == 0 && !rotating) continue;
            if (connected.count(b)) continue;
            if (b->HasFlag(EBallFlags::MarkedForDestroy) || b->HasFlag(EBallFlags::Destroying))
                continue;
            b->TryToFall();
            out.push_back(b);
        }
    }
    return out;
}

hx::Routine SeparatingBallManager::Separate() {
    hx::Random& random = hx::Engine::Current().random();
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<hx::Ref<Ball>> ballsToFall;
        if (balls) {
            for (Ball* b : Prepare(*balls, level.get())) ballsToFall.emplace_back(b);
            // Prepare walks the rows bottom first already; the sort keeps it so when a ball's
            // slot and its row in the grid disagree.
            std::stable_sort(ballsToFall.begin(), ballsToFall.end(),
                             [](const hx::Ref<Ball>& a, const hx::Ref<Ball>& b) {
                                 return a->position.y > b->position.y;
                             });
        }
        for (auto& ref : ballsToFall) {
            if (Ball* b = ref.Get()) b->Fall();
            co_await hx::WaitForSeconds(random.Range(kMinPause, kMaxPause));
        }
        if (checkLowestBall) checkLowestBall();
        co_await hx::WaitUntil([&ballsToFall] {
            return std::none_of(ballsToFall.begin(), ballsToFall.end(), [](const hx::Ref<Ball>& b) {
                return b && b->gameObject().activeInHierarchy();
            });
        });
        co_await hx::EndOfFrame();
    }
}

}  // namespace hexpop

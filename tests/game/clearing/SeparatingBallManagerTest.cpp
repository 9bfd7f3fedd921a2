#include <gtest/gtest.h>

#include <vector>

#include "ClearingFixture.h"
#include "game/shooting/ColorBall.h"

namespace {

using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::SeparatingBallManager;

class SeparationTest : public clearing_test::ClearingTest {
protected:
    void SetUp() override {
        ClearingTest::SetUp();
        // The colour count sees every ball that falls or is destroyed, in order.
        hexpop::ColorBall::ColorCounter::Get().removeColor = [this](int c) {
            removed.push_back(c);
        };
    }
    void TearDown() override {
        hexpop::ColorBall::ColorCounter::Get().removeColor = {};
        ClearingTest::TearDown();
    }
    // Destroys a ball at once and refreshes the neighbours, as the after-destroy step does.
    void Remove(Ball* ball) {
        hexpop::BallDestructionOptions o;
        o.DisableScale = true;
        o.NoScore = true;
        ASSERT_TRUE(ball->DestroyBall(o));
        hexpop::LevelUtils::UpdateNeighbours(hexpop::LevelGridManager::Current()->balls);
    }

    std::vector<int> removed;
};

TEST_F(SeparationTest, ClusterCutOffFromTheTopFallsBottomRowFirstIntoTheHoles) {
    auto& grid = Build("cluster");
    objects.holes->SetActive(true);
    std::vector<int> gains;
    int last = 0;
    score->updateScore = [&](int s) {
        gains.push_back(s - last);
        last = s;
    };
    std::vector<Ball*> cluster{At(1, 2), At(1, 1), At(2, 1)};
    Remove(At(1, 0));
    removed.clear();

    EXPECT_EQ(SeparatingBallManager::Prepare(grid.balls, grid.level.get()), cluster);
    auto handle = separating->CheckSeparatedBalls();
    ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 6));
    // Ball 0 sits in the bottom row. Each ball leaves the colour count once, when it starts to
    // fall, and not again when the hole takes it.
    EXPECT_EQ(removed, (std::vector<int>{0, 2, 2}));
    for (Ball* b : cluster) EXPECT_FALSE(b->gameObject().activeSelf());
    // Each ball scored its own 10 plus its hole's bonus, without the combo factor.
    ASSERT_EQ(gains.size(), 3u);
    for (int g : gains) EXPECT_TRUE(g == 60 || g == 110 || g == 210) << g;
    EXPECT_TRUE(Problems().empty());
}

TEST_F(SeparationTest, ALoneTopRowBallNeverFalls) {
    auto& grid = Build("lone");
    Ball* top = At(1, 0);
    EXPECT_TRUE(SeparatingBallManager::Prepare(grid.balls, grid.level.get()).empty());
    // Even without its anchor flag a top-row ball of a vertical level stays.
    top->ClearFlag(EBallFlags::Root);
    EXPECT_TRUE(SeparatingBallManager::Prepare(grid.balls, grid.level.get()).empty());
    auto handle = separating->CheckSeparatedBalls();
    ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, 1));
    EXPECT_TRUE(top->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(top->HasFlag(EBallFlags::Falling));
    EXPECT_EQ(hexpop::LevelUtils::GetBall(grid.balls, 1, 0), top);
}

TEST_F(SeparationTest, ABallQueuedForDestructionIsLeftToTheDestroyManager) {
    // Queued (marked) or already being destroyed: either way it is not dropped, and a queued
    // ball keeps its mark, which the destroy manager waits on.
    for (EBallFlags flag : {EBallFlags::MarkedForDestroy, EBallFlags::Destroying}) {
        SCOPED_TRACE(static_cast<int>(flag));
        TearDown();
        SetUp();
        auto& grid = Build("cluster");
        Remove(At(1, 0));
        At(1, 2)->AddFlag(flag);
        EXPECT_EQ(SeparatingBallManager::Prepare(grid.balls, grid.level.get()),
                  (std::vector<Ball*>{At(1, 1), At(2, 1)}));
        EXPECT_TRUE(At(1, 2)->HasFlag(flag));
    }
}

TEST_F(SeparationTest, NothingDisconnectedEndsAfterFiveFrames) {
    Build("group3");
    auto handle = separating->CheckSeparatedBalls();
    int frames = 0;
    while (handle.IsRunning() && frames < 20) {
        engine->Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, SeparatingBallManager::kPasses);
    EXPECT_TRUE(removed.empty());
}

// Balls in the top row's gaps hang only from a side neighbour (sideways.json):
//   row 0:  B . . . . . . . B
//   row 1:  . B B B . . B B B .
// They stay up while that neighbour holds, and fall once it is popped.
TEST_F(SeparationTest, BallsHeldOnlyByASideNeighbourFallWhenItIsPopped) {
    struct Case {
        const char* what;
        hexpop::Vec2Int popped;
        std::vector<hexpop::Vec2Int> falling;
    };
    const Case cases[] = {{"held from the left", {1, 1}, {{2, 1}, {3, 1}}},
                          {"held from the right", {8, 1}, {{6, 1}, {7, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto& grid = Build("sideways");
        EXPECT_TRUE(SeparatingBallManager::Prepare(grid.balls, grid.level.get()).empty());
        std::vector<Ball*> falling;
        for (auto [x, y] : c.falling) falling.push_back(At(x, y));
        Remove(At(c.popped.x, c.popped.y));
        EXPECT_EQ(SeparatingBallManager::Prepare(grid.balls, grid.level.get()), falling);
    }
}

}  // namespace

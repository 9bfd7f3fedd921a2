#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../shooting/FieldFixture.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::LevelUtils;

// A chain hanging from two roots, and an island below it that nothing holds.
//   row 0:  B B . . . . . . .
//   row 1:  B . . . . . . . . .
//   row 2:  B . . . . . B . .
//   row 3:  . . . . . . B . . .
class ConnectivityTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        grid = &NewGrid(MakeLevel(10, {{"Ball 0", "Ball 1"},
                                       {"Ball 2"},
                                       {"Ball 3", "", "", "", "", "", "Ball 0"},
                                       {"", "", "", "", "", "", "Ball 0"}}));
        grid->GenerateLevel();
        LevelUtils::FillNeibhours(grid->balls);
    }
    std::set<Ball*> Connected(EBallFlags filter = EBallFlags::None) {
        auto& s = LevelUtils::GetConnectedBalls(filter);
        return {s.begin(), s.end()};
    }
    Ball* B(int c, int r) { return At(*grid, c, r); }
    hexpop::LevelGridManager* grid = nullptr;
};

TEST_F(ConnectivityTest, EveryBallReachableFromARootIsConnectedAndMarked) {
    EXPECT_EQ(Ball::RootBalls().size(), 2u);
    EXPECT_EQ(Connected(), (std::set<Ball*>{B(0, 0), B(1, 0), B(0, 1), B(0, 2)}));
    for (Ball* b : {B(0, 0), B(1, 0), B(0, 1), B(0, 2)})
        EXPECT_TRUE(b->HasFlag(EBallFlags::MarkConnected));
    for (Ball* b : {B(6, 2), B(6, 3)}) EXPECT_FALSE(b->HasFlag(EBallFlags::MarkConnected));
    // Marks stay until cleared: a second search without clearing finds nothing new.
    EXPECT_TRUE(Connected().empty());
    B(0, 2)->AddFlag(EBallFlags::MarkedForDestroy);
    LevelUtils::ClearMarks(grid->balls);
    for (auto& row : grid->balls)
        for (auto& slot : row) {
            if (!slot) continue;
            EXPECT_FALSE(slot->HasFlag(EBallFlags::MarkConnected));
            EXPECT_FALSE(slot->HasFlag(EBallFlags::MarkedForDestroy));
        }
    EXPECT_EQ(Connected().size(), 4u);
}

TEST_F(ConnectivityTest, FilteredAndUnpinnedBallsCutTheChain) {
    B(0, 1)->AddFlag(EBallFlags::Falling);
    EXPECT_EQ(Connected(EBallFlags::Falling), (std::set<Ball*>{B(0, 0), B(1, 0)}));
    LevelUtils::ClearMarks(grid->balls);
    B(0, 1)->ClearFlag(EBallFlags::Falling);
    B(0, 1)->ClearFlag(EBallFlags::Pinned);
    EXPECT_EQ(Connected(), (std::set<Ball*>{B(0, 0), B(1, 0)}));
    // A root that is not pinned holds nothing.
    LevelUtils::ClearMarks(grid->balls);
    B(0, 0)->ClearFlag(EBallFlags::Pinned);
    EXPECT_EQ(Connected(), (std::set<Ball*>{B(1, 0)}));
}

TEST_F(ConnectivityTest, PhysicalNeighboursMatchTheDirectionTable) {
    // After the build, the overlap query and the table agree for every ball.
    for (auto& row : grid->balls)
        for (auto& slot : row) {
            if (!slot) continue;
            auto found = LevelUtils::GetNeighbours(*slot);
            std::set<Ball*> physical, table;
            for (auto& n : found)
                if (n) physical.insert(n.Get());
            for (auto& n : slot->neighbours)
                if (n) table.insert(n.Get());
            EXPECT_EQ(physical, table) << slot->position.x << "," << slot->position.y;
        }
}

// One chain from a single root that runs down, right, up and left: each ball is held only by
// the ball before it, and each of the six directions carries the hold at least once.
//   row 0:  B . . . . . . . .
//   row 1:  B . . B B . . . . .
//   row 2:  B . . . B . . . .
//   row 3:  . B . . B . . . . .
//   row 4:  . B B B . . . . .
// Root first; the steps go down-left, down-right three times, right twice, up-right twice,
// up-left and left.
const hexpop::Vec2Int kChain[] = {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 4},
                                  {3, 4}, {4, 3}, {4, 2}, {4, 1}, {3, 1}};

class ChainConnectivityTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        grid = &NewGrid(MakeLevel(10, {{"Ball 0"},
                                       {"Ball 1", "", "", "Ball 2", "Ball 0"},
                                       {"Ball 2", "", "", "", "Ball 1"},
                                       {"", "Ball 0", "", "", "Ball 2"},
                                       {"", "Ball 1", "Ball 2", "Ball 0"}}));
        grid->GenerateLevel();
        LevelUtils::FillNeibhours(grid->balls);
        for (auto [c, r] : kChain) {
            chain.push_back(At(*grid, c, r));
            EXPECT_NE(chain.back(), nullptr) << c << "," << r;
        }
    }
    std::set<Ball*> Connected() {
        LevelUtils::ClearMarks(grid->balls);
        auto& s = LevelUtils::GetConnectedBalls();
        return {s.begin(), s.end()};
    }
    hexpop::LevelGridManager* grid = nullptr;
    std::vector<Ball*> chain;
};

TEST_F(ChainConnectivityTest, ABallHeldThroughAnyOneOfTheSixDirectionsIsConnected) {
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Connected(), std::set<Ball*>(chain.begin(), chain.end()));
    // Cut anywhere, the chain keeps what lies before the cut and nothing after it.
    for (size_t cut = 1; cut < chain.size(); ++cut) {
        SCOPED_TRACE(cut);
        chain[cut]->ClearFlag(EBallFlags::Pinned);
        EXPECT_EQ(Connected(), std::set<Ball*>(chain.begin(), chain.begin() + cut));
        chain[cut]->AddFlag(EBallFlags::Pinned);
    }
}

}  // namespace

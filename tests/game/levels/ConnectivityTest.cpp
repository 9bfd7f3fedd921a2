#include <gtest/gtest.h>

#include <set>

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

}  // namespace

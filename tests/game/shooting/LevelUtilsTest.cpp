/*
 * Checks the arithmetic that links grid slots, world points and neighbouring slots, with no scene
 * and no placed balls. The geometric tests build a GridGeometry by value, change the fields they
 * need and hand it to static LevelUtils functions, so they share no state. PosToWorld and
 * WorldToPos are held to be inverses, on a flat level and on a turned one, and the neighbour
 * tables are measured against the distances PosToWorld gives. The search for a free slot gets a
 * predicate in place of a real grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "game/shooting/LevelUtils.h"

namespace {

using hexpop::GridGeometry;
using hexpop::LevelUtils;
using hexpop::Vec2Int;

// The row height is the width times half the square root of 3, which puts all six neighbours at
// the same distance. The anchor's x of 0.725 is half a ball width, so rows of both widths are
// centred on x = 0.
GridGeometry Geometry10() {
    GridGeometry g;
    g.sizeX = 10;
    g.ballWidth = 1.45f;
    g.ballHeight = 1.45f * 0.8660254f;
    g.field = {0.725f, 5.0f, 0.0f};
    return g;
}

TEST(LevelUtilsGeometry, RowWidthsAlternateNineAndTenStartingWithTheTopRow) {
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(LevelUtils::ColumnMax(10, row), row % 2 == 0 ? 9 : 10) << "row " << row;
    // In C++ -1 % 2 is -1, so a parity check written as "remainder equals 1" would take row -1 for
    // an even one and give 9.
    EXPECT_EQ(LevelUtils::ColumnMax(10, -1), 10);  // parity holds for every row index
    EXPECT_EQ(LevelUtils::ColumnMax(7, 100), 6);
}

TEST(LevelUtilsGeometry, EvenRowsSitHalfASlotRightOfOddRows) {
    GridGeometry g = Geometry10();
    hx::Vec3 a = LevelUtils::PosToWorld(g, {0, 0});
    hx::Vec3 b = LevelUtils::PosToWorld(g, {0, 1});
    EXPECT_NEAR(a.x - b.x, g.ballWidth / 2, 1e-5f);
    EXPECT_NEAR(a.y - b.y, g.ballHeight, 1e-5f);
    EXPECT_FLOAT_EQ(a.y, g.field.y);
    // A 10-slot row is centred half a slot left of the field anchor.
    hx::Vec3 first = LevelUtils::PosToWorld(g, {0, 1});
    hx::Vec3 last = LevelUtils::PosToWorld(g, {9, 1});
    // The ten slots run from -6.525 to 6.525, so their middle is 0, the same as 0.725 - 0.725.
    EXPECT_NEAR((first.x + last.x) / 2, g.field.x - g.ballWidth / 2, 1e-5f);
    EXPECT_NEAR(first.x, -6.525f, 1e-4f);
}

TEST(LevelUtilsGeometry, EverySlotCentreMapsBackToItsSlot) {
    GridGeometry g = Geometry10();
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < LevelUtils::ColumnMax(g.sizeX, row); ++col) {
            hx::Vec3 p = LevelUtils::PosToWorld(g, {col, row});
            // Rows are truncated, so a centre whose quotient rounds to just under a whole number
            // would fall into the row above. Going 0.01 down adds about 0.008 of a row and keeps
            // the quotient past it.
            Vec2Int back = LevelUtils::WorldToPos(g, {p.x, p.y - 0.01f, 0});
            EXPECT_EQ(back, (Vec2Int{col, row})) << col << "," << row;
        }
    }
}

// The offset 1.3 is just over one row height of about 1.256, so the quotient 1.035 truncates to
// row 1. Rows use the absolute distance from the anchor, hence a point 1.3 above it gives the same
// slot as one 1.3 below.
TEST(LevelUtilsGeometry, WorldToPosClampsColumnsAndTruncatesRows) {
    GridGeometry g = Geometry10();
    struct Case {
        hx::Vec3 point;
        Vec2Int expected;
    } cases[] = {
        {{-100, 5, 0}, {0, 0}},             // far left
        {{100, 5, 0}, {8, 0}},              // far right of a 9-slot row
        {{100, 5 - 1.3f, 0}, {9, 1}},       // far right of a 10-slot row
        {{-100, 5 - 1.3f * 5, 0}, {0, 5}},  // far left, lower row
        {{0, 5 + 1.3f, 0}, {LevelUtils::WorldToPos(g, {0, 5 - 1.3f, 0}).x, 1}},  // |dy| above
    };
    for (auto& c : cases) EXPECT_EQ(LevelUtils::WorldToPos(g, c.point), c.expected);
}

// A plain cast of these values to int is undefined in C++, so the result is pinned here. The sign
// is lost on purpose of the check: plus infinity also gives INT_MIN, and a later clamp therefore
// ends at 0 and not at the last column.
TEST(LevelUtilsGeometry, NonFiniteQuotientsGiveTheMostNegativeIntegerBeforeClamping) {
    EXPECT_EQ(LevelUtils::TruncToInt(INFINITY), INT_MIN);
    EXPECT_EQ(LevelUtils::TruncToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(LevelUtils::TruncToInt(NAN), INT_MIN);
    EXPECT_EQ(LevelUtils::TruncToInt(3e9f), INT_MIN);
    EXPECT_EQ(LevelUtils::TruncToInt(-2.7f), -2);  // toward zero
    EXPECT_EQ(LevelUtils::TruncToInt(2.7f), 2);
    GridGeometry g = Geometry10();
    g.ballWidth = 0;  // a broken setting divides by zero: column clamps to 0, no crash
    EXPECT_EQ(LevelUtils::WorldToPos(g, {3, 5, 0}).x, 0);
    g = Geometry10();
    g.ballHeight = 0;
    // One unit below the anchor divided by a height of 0 is infinite. WorldToPos hands the row
    // back unclamped, and BoundBorders is the step that brings it to 0.
    Vec2Int p = LevelUtils::WorldToPos(g, {3, 4, 0});
    EXPECT_EQ(p.y, INT_MIN);
    EXPECT_EQ(LevelUtils::BoundBorders(10, p).y, 0);
}

TEST(LevelUtilsGeometry, RotatingLevelTurnsSlotsAboutThePivotAndBack) {
    GridGeometry g = Geometry10();
    g.rotating = true;
    g.hasPivot = true;
    g.pivotPosition = LevelUtils::PosToWorld(Geometry10(), {4, 9});
    g.pivotRotation = 45;
    hx::Vec3 flat = LevelUtils::PosToWorld(Geometry10(), {4, 6});
    hx::Vec3 turned = LevelUtils::PosToWorld(g, {4, 6});
    // A turn keeps the distance to the pivot, but so would no turn at all; the check on x below
    // shows that the slot has really moved.
    EXPECT_NEAR(hx::Vec3::Distance(turned, g.pivotPosition),
                hx::Vec3::Distance(flat, g.pivotPosition), 1e-4f);
    EXPECT_GT(std::fabs(turned.x - flat.x), 1.0f);
    EXPECT_EQ(LevelUtils::WorldToPos(g, {turned.x, turned.y, 0}), (Vec2Int{4, 6}));
}

TEST(LevelUtilsNeighbours, DirectionTablesOnEvenAndOddRows) {
    // slot order: up-left, up-right, right, down-right, down-left, left
    Vec2Int even{3, 2};
    // Even rows sit half a slot to the right, so their diagonal neighbours use columns x and x +
    // 1, while odd rows use x - 1 and x. Opposite slots are three apart: slot 0 of {3, 2} is {3,
    // 1}, whose slot 3 leads back to {3, 2}.
    Vec2Int evenExpected[6] = {{3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 2}};
    Vec2Int odd{3, 3};
    Vec2Int oddExpected[6] = {{2, 2}, {3, 2}, {4, 3}, {3, 4}, {2, 4}, {2, 3}};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(LevelUtils::NeighbourPos(even, s), evenExpected[s]) << "even slot " << s;
        EXPECT_EQ(LevelUtils::NeighbourPos(odd, s), oddExpected[s]) << "odd slot " << s;
    }
}

// One even and one odd row cover both tables. Neighbours lie 1.45 away, inside the reach of 2.2,
// and the nearest balls of the second ring about 2.51 away, outside it.
TEST(LevelUtilsNeighbours, TableNeighboursAreTheSixNearestSlotCentres) {
    GridGeometry g = Geometry10();
    for (Vec2Int p : {Vec2Int{4, 4}, Vec2Int{4, 5}}) {
        hx::Vec3 c = LevelUtils::PosToWorld(g, p);
        for (int s = 0; s < 6; ++s) {
            hx::Vec3 n = LevelUtils::PosToWorld(g, LevelUtils::NeighbourPos(p, s));
            EXPECT_NEAR(hx::Vec3::Distance(c, n), g.ballWidth, 1e-4f);
            // within the neighbour query: radius 1.5 plus a pinned collider of 0.7
            EXPECT_LT(hx::Vec3::Distance(c, n), LevelUtils::kNeighbourRadius + 0.7f);
        }
        // the second ring stays outside the query
        EXPECT_GT(std::sqrt(3.0f) * g.ballWidth, LevelUtils::kNeighbourRadius + 0.7f);
    }
}

TEST(LevelUtilsAvailablePosition, PicksTheNearestFreeSampledSlot) {
    GridGeometry g = Geometry10();
    hx::Vec3 target = LevelUtils::PosToWorld(g, {4, 3});
    auto all = [](Vec2Int) { return true; };
    EXPECT_EQ(LevelUtils::GetAvailablePositionNear(g, target, all), (Vec2Int{4, 3}));
    std::set<std::pair<int, int>> taken{{4, 3}};
    auto free = [&](Vec2Int p) { return !taken.count({p.x, p.y}); };
    Vec2Int got = LevelUtils::GetAvailablePositionNear(g, target, free);
    EXPECT_NE(got, (Vec2Int{4, 3}));
    // Several neighbours are equally near once the target's own slot is taken, so the distance is
    // checked and not which of them wins.
    EXPECT_NEAR(hx::Vec3::Distance(LevelUtils::PosToWorld(g, got), target), g.ballWidth, 0.05f);
}

// A real slot has no negative coordinate, so {-1, -1} can't be mistaken for one.
TEST(LevelUtilsAvailablePosition, AllSampledSlotsTakenGivesMinusOne) {
    GridGeometry g = Geometry10();
    hx::Vec3 target = LevelUtils::PosToWorld(g, {4, 3});
    EXPECT_EQ(LevelUtils::GetAvailablePositionNear(g, target, [](Vec2Int) { return false; }),
              (Vec2Int{-1, -1}));
}

TEST(LevelUtilsAvailablePosition, SamplesAboveTheTopAndOutsideTheSidesAreBounded) {
    GridGeometry g = Geometry10();
    std::vector<Vec2Int> asked;
    LevelUtils::GetAvailablePositionNear(g, {-8, 6, 0}, [&](Vec2Int p) {
        asked.push_back(p);
        return true;
    });
    // The predicate accepts every slot, yet nine calls are expected: the search must not end at
    // the first free sample, because a later one may be nearer.
    ASSERT_EQ(asked.size(), 9u);
    // Slots are bounded before the predicate sees them, so a caller may use them as grid indices
    // directly.
    for (Vec2Int p : asked) {
        EXPECT_GE(p.y, 0);
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, LevelUtils::ColumnMax(10, p.y));
    }
}

}  // namespace

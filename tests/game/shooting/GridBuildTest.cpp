/*
 * Builds ball grids from level records and compares the result slot by slot: first the shipped
 * levels 1 to 8, then two small hand-made levels that isolate random colours and layers. In each
 * test a level goes into NewGrid, GenerateLevel fills the grid, and At reads single slots back.
 * Colours, layers and template builders have to be set before GenerateLevel runs, since the balls
 * are made from them there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "../shooting/FieldFixture.h"
#include "game/levels/LevelLoader.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/Cover.h"
#include "game/shooting/LabelItem.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::LevelUtils;

using GridBuildTest = FieldTest;

// Every shipped level loads and its grid holds, slot for slot, what its record says.
TEST_F(GridBuildTest, EveryShippedLevelBuildsCellForCell) {
    auto levels = engine->records().List("Levels");
    ASSERT_GE(levels.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("Level_" + std::to_string(n));
        auto level = hexpop::LevelLoader::instance().LoadLevel(n);
        // Fatal on failure, because the lines below dereference the level.
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Number(), n);
        auto& grid = NewGrid(level);
        grid.GenerateLevel();
        EXPECT_EQ(Problems(), std::vector<std::string>{});
        const bool rotating = level->levelType == hexpop::ELevelTypes::Rotating;
        // A rotating level sits four rows lower in the grid, so record row r lands in grid row r +
        // 4 and grid rows 0 to 3 stay empty. Other levels map row for row.
        const int offset = rotating ? 4 : 0;
        ASSERT_EQ(grid.balls.size(), static_cast<size_t>(level->sizeY + offset));
        for (int r = 0; r < offset; ++r)
            for (int c = 0; c < grid.ColumnMax(r); ++c) EXPECT_FALSE(At(grid, c, r));
        std::set<std::string> randomNames;
        for (int r = 0; r < level->sizeY; ++r) {
            ASSERT_EQ(grid.balls[static_cast<size_t>(r + offset)].size(),
                      static_cast<size_t>(grid.ColumnMax(r + offset)));
            for (int c = 0; c < grid.ColumnMax(r); ++c) {
                // Blocks is one flat array with a stride of sizeX for each row, even where
                // ColumnMax gives a row fewer columns than that.
                const auto& cell = level->Blocks[static_cast<size_t>(c + r * level->sizeX)];
                Ball* b = At(grid, c, r + offset);
                const std::string& t = cell.levelElement.Template;
                if (cell.IsEmpty()) {
                    EXPECT_FALSE(b) << c << "," << r;
                    continue;
                }
                ASSERT_TRUE(b) << c << "," << r;
                EXPECT_EQ(b->position, (hexpop::Vec2Int{c, r + offset}));
                EXPECT_TRUE(b->HasFlag(EBallFlags::Pinned));
                // Root marks the top row of a level that does not rotate; in a rotating level no
                // ball made from the record may carry it.
                EXPECT_EQ(b->HasFlag(EBallFlags::Root), !rotating && r == 0);
                EXPECT_EQ(b->gameObject().layer(), 6);
                // The expected place comes from the same conversion with the ball's own slot, so
                // this checks that transform and slot agree, not the conversion formula itself.
                hx::Vec3 want = LevelUtils::PosToWorld(grid.Geometry(), b->position);
                EXPECT_NEAR(b->transform().position().x, want.x, 1e-4f);
                EXPECT_NEAR(b->transform().position().y, want.y, 1e-4f);
                // A random cell ends up as a concrete ball whose name carries the colour index:
                // "Ball 2" gives 2 from the sixth character on, and randomBallColors[2] must then
                // be enabled. The prefix is asserted first so that stoi gets the part after it.
                if (t == "1RandomBall") {
                    const std::string& name = b->gameObject().name;
                    ASSERT_EQ(name.rfind("Ball ", 0), 0u) << name;
                    int colour = std::stoi(name.substr(5));
                    EXPECT_TRUE(level->randomBallColors[static_cast<size_t>(colour)]) << name;
                    randomNames.insert(name);
                } else {
                    EXPECT_EQ(b->gameObject().name, t);
                }
            }
        }
        if (rotating) {
            // Grid row 8 is record row 4 once the four empty rows are taken off.
            Ball* centre = At(grid, 4, 8);
            ASSERT_TRUE(centre);
            EXPECT_EQ(centre->gameObject().name, "CenterBall");
        }
        // Random cells draw more than one colour on a level with many of them.
        if (n == 8) {
            // The set keeps each name once, so its size is the number of different colours drawn.
            EXPECT_GT(randomNames.size(), 1u);
        }
        // Nothing of this level is left for the next one.
        for (auto& row : grid.balls)
            for (auto& slot : row)
                if (slot) slot->DisableAndReturnToPool();
    }
}

// With a single colour enabled the outcome does not depend on the random draw: all seven cells,
// three in the first row and four in the second, must become "Ball 2".
TEST_F(GridBuildTest, RandomCellsDrawOnlyTheEnabledColours) {
    auto level = MakeLevel(4, {{"1RandomBall", "1RandomBall", "1RandomBall"},
                               {"1RandomBall", "1RandomBall", "1RandomBall", "1RandomBall"}});
    level->randomBallColors = {false, false, true, false, false, false};
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    for (auto& row : grid.balls)
        for (auto& slot : row) {
            ASSERT_TRUE(slot);
            EXPECT_EQ(slot->gameObject().name, "Ball 2");
        }
}

// A cell with layers but no ball gets the invisible carrier; an empty cell gets nothing.
TEST_F(GridBuildTest, LayerOnlyCellsGetAPlaceholderThatCarriesTheLayers) {
    // These names must match the Template strings put into the blocks below, as the layers are
    // looked up by them.
    engine->templates().RegisterBuilder(
        "Test Cover", [](hx::GameObject& go) { go.AddComponent<hexpop::Cover>(); });
    engine->templates().RegisterBuilder(
        "Test Label", [](hx::GameObject& go) { go.AddComponent<hexpop::LabelItem>(); });
    for (const char* name : {"Test Hidden", "Test Holder"})
        engine->templates().RegisterBuilder(
            name, [](hx::GameObject& go) { go.AddComponent<hexpop::Attachable>(); });
    auto level = MakeLevel(4, {{"", "", ""}, {"Ball 1", "", "", ""}});
    level->Blocks[0].cover.Template = "Test Cover";
    level->Blocks[1].label.Template = "Test Label";
    level->Blocks[2].hidden.Template = "Test Hidden";
    // The index is column plus row times 4, so 4 + 3 is column 3 of row 1.
    level->Blocks[4 + 3].holding.Template = "Test Holder";
    level->Blocks[4 + 0].cover.Template = "Test Cover";  // a covered ball keeps its kind
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    struct Case {
        int c, r;
        const char* ball;
        // Reads the layer from the ball's own field; null for the holder, which is searched for in
        // the scene instead.
        std::function<hexpop::Attachable*(Ball&)> layer;
        const char* layerName;
    } cases[] = {
        {0, 0, "EmptyBall", [](Ball& b) { return b.cover.Get(); }, "Test Cover"},
        {1, 0, "EmptyBall", [](Ball& b) { return b.label.Get(); }, "Test Label"},
        {2, 0, "EmptyBall", [](Ball& b) { return b.hidden.Get(); }, "Test Hidden"},
        {0, 1, "Ball 1", [](Ball& b) { return b.cover.Get(); }, "Test Cover"},
        {3, 1, "EmptyBall", nullptr, "Test Holder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.c) + "," + std::to_string(c.r));
        Ball* b = At(grid, c.c, c.r);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->gameObject().name, c.ball);
        if (std::string(c.ball) == "EmptyBall") {
            EXPECT_TRUE(dynamic_cast<hexpop::BallPlaceholder*>(b));
        }
        hexpop::Attachable* a = nullptr;
        if (c.layer) {
            a = c.layer(*b);
            ASSERT_TRUE(a);
            // Parented under the ball's picture so that it moves and turns with the ball.
            EXPECT_TRUE(a->transform().IsChildOf(&b->transform()));
        } else {
            // Matching by name is enough here because just one cell asks for "Test Holder".
            for (auto* x : hx::FindObjectsOfType<hexpop::Attachable>())
                if (x->gameObject().name == c.layerName) a = x;
            ASSERT_TRUE(a);
            EXPECT_FALSE(a->transform().IsChildOf(&b->transform()));  // a holder stays outside
        }
        EXPECT_EQ(a->gameObject().name, c.layerName);
        // The link back to the ball must be set for the holder too, although it is not the ball's
        // child.
        EXPECT_EQ(a->ball(), b);
        EXPECT_NEAR(a->transform().position().x, b->transform().position().x, 1e-4f);
    }
    // With the five cases above, these two empty cells account for all seven slots.
    EXPECT_FALSE(At(grid, 1, 1));
    EXPECT_FALSE(At(grid, 2, 1));
}

}  // namespace

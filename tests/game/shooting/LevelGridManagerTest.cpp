#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/Cover.h"
#include "game/shooting/LabelItem.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;

class LevelGridManagerTest : public FieldTest {};

// A layer of two sprites, both drawn at order 7 by their recipe.
template <class Kind>
void TwoSprites(hx::GameObject& go) {
    go.AddComponent<Kind>();
    for (const char* part : {"Back", "Front"}) {
        hx::GameObject* child = hx::GameObject::Create(part, &go.transform());
        child->AddComponent<hx::SpriteRenderer>()->SetSortingOrder(7);
    }
}

std::vector<int> Orders(hexpop::Attachable* a) {
    std::vector<int> out;
    for (auto* r : a->GetComponentsInChildren<hx::SpriteRenderer>(true))
        out.push_back(r->sortingOrder());
    return out;
}

TEST_F(LevelGridManagerTest, ACoverDrawsItsSpritesInTheOrderOfItsRow) {
    engine->templates().RegisterBuilder("Test Cover", TwoSprites<hexpop::Cover>);
    engine->templates().RegisterBuilder("Test Label", TwoSprites<hexpop::LabelItem>);
    auto level = MakeLevel(10, {{"Ball 0"}, {}, {}, {"Ball 1", "Ball 2"}});
    level->Blocks[0].cover.Template = "Test Cover";
    level->Blocks[3 * 10].cover.Template = "Test Cover";
    level->Blocks[3 * 10 + 1].label.Template = "Test Label";
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    ASSERT_TRUE(At(grid, 0, 0)->cover);
    ASSERT_TRUE(At(grid, 0, 3)->cover);
    EXPECT_EQ(Orders(At(grid, 0, 0)->cover.Get()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Orders(At(grid, 0, 3)->cover.Get()), (std::vector<int>{3, 4}));
    // Other layers keep the order of their recipe.
    ASSERT_TRUE(At(grid, 1, 3)->label);
    EXPECT_EQ(Orders(At(grid, 1, 3)->label.Get()), (std::vector<int>{7, 7}));
    EXPECT_TRUE(Problems().empty());
}

// A ball may land further down than one row below the last, and a column past the end of its
// row is kept inside it.
TEST_F(LevelGridManagerTest, ALandingAddsEveryMissingRowAndKeepsTheColumnInsideItsRow) {
    struct Case {
        const char* what;
        hexpop::Vec2Int landing;
        int rows;      // rows of the grid afterwards
        int slot;      // the slot of the landing row that holds the ball
        bool outside;  // an error names the column and row
    };
    for (const Case& c :
         {Case{"one row below", {3, 2}, 3, 3, false}, Case{"two rows below", {4, 3}, 4, 4, false},
          Case{"four rows below", {0, 5}, 6, 0, false},
          Case{"last slot of a short row", {8, 2}, 3, 8, false},
          Case{"one past a short row", {9, 2}, 3, 8, true},
          Case{"far past an existing row", {25, 1}, 2, 9, true},
          Case{"past a row that is added", {12, 4}, 5, 8, true}}) {
        SCOPED_TRACE(c.what);
        auto& grid = NewGrid(MakeLevel(10, {{"Ball 0"}, {"Ball 1"}}));
        grid.GenerateLevel();
        ASSERT_EQ(grid.balls.size(), 2u);
        hexpop::Ball* top = At(grid, 0, 0);
        hexpop::Ball* second = At(grid, 0, 1);
        ASSERT_TRUE(top && second);
        hx::GameObject* go = hexpop::PoolObject::GetPool("Ball 2");
        ASSERT_TRUE(go);
        hexpop::Ball* ball = go->GetComponent<hexpop::Ball>();
        ASSERT_TRUE(ball);
        Problems();
        ball->position = c.landing;
        grid.AddBall(ball);

        ASSERT_EQ(static_cast<int>(grid.balls.size()), c.rows);
        for (int r = 0; r < c.rows; ++r) {
            // Every row as wide as its parity says, and only the landed ball in the new ones.
            ASSERT_EQ(static_cast<int>(grid.balls[static_cast<size_t>(r)].size()),
                      grid.ColumnMax(r))
                << "row " << r;
            for (int col = 0; col < grid.ColumnMax(r); ++col) {
                hexpop::Ball* want = nullptr;
                if (r == c.landing.y && col == c.slot)
                    want = ball;
                else if (r < 2 && col == 0)
                    want = r == 0 ? top : second;  // the level's own balls stay
                EXPECT_EQ(At(grid, col, r), want) << col << "," << r;
            }
        }
        EXPECT_TRUE(ball->HasFlag(hexpop::EBallFlags::Pinned));
        EXPECT_EQ(ball->gameObject().layer(), 6);
        auto problems = Problems();
        if (c.outside) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find("column " + std::to_string(c.landing.x) + " of row " +
                                       std::to_string(c.landing.y)),
                      std::string::npos)
                << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
}

}  // namespace

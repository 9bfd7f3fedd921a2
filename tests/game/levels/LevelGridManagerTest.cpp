/*
 * Checks the sorting orders that level generation leaves on the sprites of a cell's layers. Both
 * templates share one recipe, so a cover and a label differ only in the layer that names them: the
 * cover's sprites are renumbered from their row, while the label's keep the recipe's order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../shooting/FieldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/Attachable.h"

namespace {

using field_test::FieldTest;

class LevelGridManagerTest : public FieldTest {};

// A layer of two sprites, both drawn at order 7 by their recipe.
void TwoSprites(hx::GameObject& go) {
    go.AddComponent<hexpop::Attachable>();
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
    engine->templates().RegisterBuilder("Test Cover", TwoSprites);
    engine->templates().RegisterBuilder("Test Label", TwoSprites);
    auto level = MakeLevel(10, {{"Ball 0"}, {}, {}, {"Ball 1", "Ball 2"}});
    level->Blocks[0].cover.Template = "Test Cover";
    // Cells are stored row by row, so with 10 columns index 30 is column 0 of row 3 and index 31
    // is column 1.
    level->Blocks[3 * 10].cover.Template = "Test Cover";
    level->Blocks[3 * 10 + 1].label.Template = "Test Label";
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    ASSERT_TRUE(At(grid, 0, 0)->cover);
    ASSERT_TRUE(At(grid, 0, 3)->cover);
    // Numbering starts at the row and goes up by one per sprite, which replaces the 7 that both
    // had.
    EXPECT_EQ(Orders(At(grid, 0, 0)->cover.Get()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Orders(At(grid, 0, 3)->cover.Get()), (std::vector<int>{3, 4}));
    // Other layers keep the order of their recipe.
    ASSERT_TRUE(At(grid, 1, 3)->label);
    EXPECT_EQ(Orders(At(grid, 1, 3)->label.Get()), (std::vector<int>{7, 7}));
    EXPECT_TRUE(Problems().empty());
}

}  // namespace

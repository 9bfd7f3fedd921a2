#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "game/items/RotatingLevelBall.h"
#include "game/shooting/Attachable.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;

class RotatingLevelBallTest : public FieldTest {};

// A holder anchors a ball without being parented under it: on a rotating level it must turn
// with the field all the same, or it would stay behind when the balls swing away.
TEST_F(RotatingLevelBallTest, ARotatingFieldTurnsTheLooseHoldersWithTheBalls) {
    hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
    engine->templates().RegisterBuilder(
        "Test Holder", [](hx::GameObject& go) { go.AddComponent<hexpop::Attachable>(); });
    std::vector<std::vector<std::string>> rows(9);
    rows[4] = {"", "", "", "Ball 0", "CenterBall", "Ball 1"};
    auto level = MakeLevel(10, rows, true);
    level->Blocks[3 + 4 * 10].holding.Template = "Test Holder";
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    Ball* held = At(grid, 3, 8);
    ASSERT_TRUE(held);
    hexpop::Attachable* holder = nullptr;
    for (auto* a : hx::FindObjectsOfType<hexpop::Attachable>())
        if (a->gameObject().name == "Test Holder") holder = a;
    ASSERT_TRUE(holder);
    ASSERT_FALSE(holder->transform().IsChildOf(&held->transform()));
    auto* spin = At(grid, 4, 8)->GetComponent<hexpop::RotatingLevelBall>();
    ASSERT_TRUE(spin);
    engine->Step(1);  // Start

    EXPECT_EQ(holder->transform().parent(), spin->rotationTransform.Get());
    spin->Rotate(held->transform().position());
    engine->RunFor(12);
    ASSERT_FALSE(spin->IsRotating());
    EXPECT_NEAR(hx::Vec2::Distance(holder->transform().position(), held->transform().position()), 0,
                1e-3f);
    EXPECT_TRUE(Problems().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::LevelUtils;

// The grid functions that work on placed balls: a full field of rows rows.
class LevelUtilsSceneTest : public FieldTest {
protected:
    hexpop::LevelGridManager& Full(int rows) {
        std::vector<std::vector<std::string>> cells;
        for (int r = 0; r < rows; ++r)
            cells.push_back(
                std::vector<std::string>(r % 2 ? 10 : 9, "Ball " + std::to_string(r % 4)));
        grid = &NewGrid(MakeLevel(10, cells));
        grid->GenerateLevel();
        LevelUtils::FillNeibhours(grid->balls);
        return *grid;
    }
    static bool Enabled(Ball* b) { return b->colliderHandler().IsColliderEnabled(); }

    hexpop::LevelGridManager* grid = nullptr;
};

TEST_F(LevelUtilsSceneTest, CheckCollidersSwitchesBackOnlyPinnedActiveVisibleBalls) {
    Full(4);
    // The camera looks at the field: a ball more than its size + 10 above it is out of sight.
    hx::GameObject* camObject = hx::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<hx::Camera>();
    cam->SetOrthographicSize(13);
    // Sight ends at -12.2 + 13 + 10 = 10.8: row 0 (11.5) is out of it, row 1 (10.24) in.
    camObject->transform().SetPosition({0, -12.2f, -10});
    for (auto& row : grid->balls)
        for (auto& slot : row) slot->colliderHandler().DisableCollider();

    Ball* falling = At(*grid, 2, 2);
    falling->ClearFlag(EBallFlags::Pinned);
    Ball* hidden = At(*grid, 3, 2);
    hidden->gameObject().SetActive(false);
    LevelUtils::CheckColliders(grid->balls);

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < grid->ColumnMax(r); ++c) {
            Ball* b = At(*grid, c, r);
            SCOPED_TRACE(testing::Message() << c << "," << r);
            bool want = r > 0 && b != falling && b != hidden;
            EXPECT_EQ(Enabled(b), want);
            if (want) {
                // Back at rest: a trigger of the resting radius.
                EXPECT_TRUE(b->colliderHandler().collider()->isTrigger());
                EXPECT_FLOAT_EQ(b->colliderHandler().collider()->radius(), 0.7f);
            }
        }
}

TEST_F(LevelUtilsSceneTest, CheckCollidersStopsAfterAHundredAndOneFromTheBottom) {
    Full(12);  // 6 × 9 + 6 × 10 = 114 balls
    for (auto& row : grid->balls)
        for (auto& slot : row) slot->colliderHandler().DisableCollider();
    LevelUtils::CheckColliders(grid->balls);
    // From the last row up, within a row from the last slot: rows 11 to 2 (95 balls), then
    // row 1 from column 9 down to column 4; row 0 and the start of row 1 wait for next time.
    int on = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < grid->ColumnMax(r); ++c) {
            bool want = r > 1 || (r == 1 && c >= 4);
            EXPECT_EQ(Enabled(At(*grid, c, r)), want) << c << "," << r;
            on += Enabled(At(*grid, c, r));
        }
    EXPECT_EQ(on, 101);
    LevelUtils::CheckColliders(grid->balls);
    for (auto& row : grid->balls)
        for (auto& slot : row) EXPECT_TRUE(Enabled(slot.Get()));
}

TEST_F(LevelUtilsSceneTest, ExtendedNeighboursComeInRingsEachBallInItsFirstRing) {
    Full(7);
    Ball* centre = At(*grid, 4, 3);  // odd row, well inside the field
    auto rings = LevelUtils::GetExtendedNeighbours(*centre, 1);
    ASSERT_EQ(rings.size(), 1u);
    std::vector<Ball*> slots;
    for (auto& n : centre->neighbours) slots.push_back(n.Get());
    EXPECT_EQ(rings[0], slots);  // the neighbours, in slot order

    rings = LevelUtils::GetExtendedNeighbours(*centre, 2);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0], slots);
    std::set<Ball*> second(rings[1].begin(), rings[1].end());
    EXPECT_EQ(second.size(), rings[1].size());  // no ball twice
    // The twelve balls two steps away, and the centre itself, reached back from ring 0.
    EXPECT_EQ(second.size(), 13u);
    EXPECT_TRUE(second.count(centre));
    for (Ball* b : rings[0]) EXPECT_FALSE(second.count(b));
    for (Ball* b : rings[1]) {
        if (b == centre) continue;
        float d = hx::Vec2::Distance(b->transform().position(), centre->transform().position());
        EXPECT_GT(d, 1.6f);
        EXPECT_LT(d, 3.0f);
    }

    // Unpinned balls and balls the filter refuses are left out, and not walked through.
    Ball* loose = centre->neighbours[2].Get();
    loose->ClearFlag(EBallFlags::Pinned);
    Ball* refused = centre->neighbours[5].Get();
    rings = LevelUtils::GetExtendedNeighbours(*centre, 2, [&](Ball* b) { return b != refused; });
    EXPECT_EQ(rings[0].size(), 4u);
    for (auto& ring : rings) {
        EXPECT_EQ(std::count(ring.begin(), ring.end(), loose), 0);
        EXPECT_EQ(std::count(ring.begin(), ring.end(), refused), 0);
    }
    // The ball two steps right is reached only through the loose one.
    Ball* farRight = At(*grid, 6, 3);
    EXPECT_EQ(std::count(rings[1].begin(), rings[1].end(), farRight), 0);
}

TEST_F(LevelUtilsSceneTest, RotatingCleanUpPutsPinnedBallsAndLooseLayersUnderTheRotation) {
    Full(3);
    hx::GameObject* rotation = hx::GameObject::Create("Rotation", &objects.field->transform());
    rotation->transform().SetPosition({1, 2, 0});
    Ball* falling = At(*grid, 0, 0);
    falling->ClearFlag(EBallFlags::Pinned);
    // A holder sits loose on the field; a label sits inside its ball.
    auto* holder = hx::GameObject::Create("Holder", &objects.field->transform())
                       ->AddComponent<hexpop::Attachable>();
    holder->transform().SetPosition({3, 4, 0});
    Ball* labelled = At(*grid, 1, 1);
    hx::Transform* visual = labelled->transform().GetChild(0);
    auto* label = hx::GameObject::Create("Label", visual)->AddComponent<hexpop::Attachable>();
    std::vector<hx::Vec3> before;
    for (auto& row : grid->balls)
        for (auto& slot : row) before.push_back(slot->transform().position());

    LevelUtils::CleanUpBallsForRotatingLevel(rotation->transform(), grid->balls);
    size_t i = 0;
    for (auto& row : grid->balls)
        for (auto& slot : row) {
            Ball* b = slot.Get();
            EXPECT_EQ(b->transform().parent() == &rotation->transform(), b != falling);
            EXPECT_NEAR(hx::Vec2::Distance(b->transform().position(), before[i++]), 0, 1e-4f);
        }
    EXPECT_EQ(holder->transform().parent(), &rotation->transform());
    EXPECT_NEAR(hx::Vec2::Distance(holder->transform().position(), {3, 4}), 0, 1e-4f);
    EXPECT_EQ(label->transform().parent(), visual);
    // Turning the rotation object now turns them all.
    rotation->transform().SetRotation(90);
    EXPECT_NEAR(hx::Vec2::Distance(holder->transform().position(), {1 - 2, 2 + 2}), 0, 1e-4f);
    EXPECT_TRUE(Problems().empty());
}

// The rotation object may be the centre ball or sit inside it: that ball and the objects above
// the rotation keep their parents (a parent cannot become a child of its own descendant).
TEST_F(LevelUtilsSceneTest, RotatingCleanUpLeavesTheRotationAndItsParentsWhereTheyAre) {
    enum class Where { TheBall, UnderTheBall, UnderItsVisual };
    for (auto [where, what] : {std::pair{Where::TheBall, "the centre ball"},
                               std::pair{Where::UnderTheBall, "a child of the centre ball"},
                               std::pair{Where::UnderItsVisual, "a child of its visual"}}) {
        SCOPED_TRACE(what);
        Full(3);
        Ball* centre = At(*grid, 4, 1);
        hx::Transform* centreParent = centre->transform().parent();
        const hx::Vec3 centreAt = centre->transform().position();
        hx::Transform* rotation = &centre->transform();
        if (where == Where::UnderTheBall)
            rotation = &hx::GameObject::Create("Rotation", &centre->transform())->transform();
        if (where == Where::UnderItsVisual)
            rotation =
                &hx::GameObject::Create("Rotation", centre->transform().GetChild(0))->transform();
        hx::Transform* rotationParent = rotation->parent();
        Problems();

        LevelUtils::CleanUpBallsForRotatingLevel(*rotation, grid->balls);
        EXPECT_TRUE(Problems().empty());
        EXPECT_EQ(centre->transform().parent(), centreParent);
        EXPECT_NEAR(hx::Vec2::Distance(centre->transform().position(), centreAt), 0, 1e-4f);
        EXPECT_EQ(rotation->parent(), rotationParent);
        for (auto& row : grid->balls)
            for (auto& slot : row) {
                if (slot.Get() == centre) continue;
                EXPECT_EQ(slot->transform().parent(), rotation) << slot->gameObject().name;
            }
    }
}

}  // namespace

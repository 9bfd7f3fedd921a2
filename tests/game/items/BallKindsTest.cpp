/*
 * Lands pooled shot balls against special balls and steps the engine until the effect has played
 * out, then turns a whole field around its centre ball. Each landing test builds its own one-ball
 * level, stores it in the shared grid pointer and runs the contact rules by hand, so no aiming or
 * flight is involved. The rotation tests extend the same fixture: their SetUp builds the level and
 * runs one frame, after which they call Rotate directly with the point where a shot is taken to
 * have stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../shooting/FieldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/Collapsar.h"
#include "game/items/RotatingLevelBall.h"
#include "game/items/Sharp.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;

class BallKindsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
    }
    // A shot ball that has just landed in slot (c, r), with the grid's contact rules run
    // against the ball it hit.
    Ball* Land(const std::string& name, int c, int r, Ball* hit) {
        // Needs grid to point at a generated level. The ball takes its slot before the touched
        // balls are collected, so the contact rules see it in place.
        Ball* b = hexpop::PoolObject::GetPool(name)->GetComponent<Ball>();
        b->SetPosition({c, r});
        auto touched = grid->GetTouchedBalls({b, hit});
        grid->TriggerTouchedBalls({b, hit}, touched);
        return b;
    }
    hexpop::LevelGridManager* grid = nullptr;
};

TEST_F(BallKindsTest, ASharpPopsTheColourBallThatHitsItAndStays) {
    // The index in a row is the column, so the fifth entry lands in slot (4, 0). The empty second
    // row leaves (4, 1) and (5, 1) free for the shots.
    grid = &NewGrid(MakeLevel(10, {{"", "", "", "", "Sharp"}, {}}));
    grid->GenerateLevel();
    Ball* sharp = At(*grid, 4, 0);
    ASSERT_TRUE(dynamic_cast<hexpop::Sharp*>(sharp));
    Ball* shot = Land("Ball 2", 4, 1, sharp);
    // No frame has run since the landing, so the pop must start inside the contact rules
    // themselves.
    EXPECT_TRUE(shot->HasFlag(EBallFlags::Destroying));
    EXPECT_FALSE(At(*grid, 4, 1));  // it left the grid at once
    engine->RunFor(0.5f);
    EXPECT_FALSE(shot->gameObject().activeSelf());  // back in its pool
    EXPECT_EQ(At(*grid, 4, 0), sharp);
    EXPECT_TRUE(sharp->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(sharp->HasFlag(EBallFlags::Destroying));
    // A ball without a colour is not popped.
    Ball* stone = Land("Undestroyable", 5, 1, sharp);
    // This is the same wait that was long enough for the colour ball to vanish, so a delayed pop
    // would show here too.
    engine->RunFor(0.5f);
    EXPECT_TRUE(stone->HasFlag(EBallFlags::Pinned));
}

TEST_F(BallKindsTest, ACollapsarSwallowsFiveBallsAndThenGoes) {
    grid = &NewGrid(MakeLevel(10, {{"", "", "", "", "Collapsar"}, {}}));
    grid->GenerateLevel();
    auto* hole = dynamic_cast<hexpop::Collapsar*>(At(*grid, 4, 0));
    ASSERT_TRUE(hole);
    ASSERT_TRUE(hole->spriteCircle);
    const hx::Vec3 centre = hole->transform().position();
    // The circle's alpha after each hit is 1 / (hp + 1): 4 left gives 1/5, 3 gives 1/4, 2 gives
    // 1/3 and 1 gives 1/2.
    const float alphas[] = {0.2f, 0.25f, 1.0f / 3, 0.5f};
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        // Each shot reuses slot (4, 1), and the colours run 0, 1, 2, 3, 0.
        Ball* b = Land("Ball " + std::to_string(shot % 4), 4, 1, hole);
        EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
        // Both checks come before the first step: a swallowed ball is never pinned, and its
        // collider is off from the moment of contact.
        EXPECT_FALSE(b->colliderHandler().IsColliderEnabled());
        const hx::Vec3 start = b->transform().position();
        const float r0 = hx::Vec2::Distance(start, centre);
        float lastAngle = std::atan2(start.y - centre.y, start.x - centre.x);
        float lastRadius = r0, turned = 0;
        // The spiral: one clockwise turn, closing in, over 0.3 s.
        for (int f = 0; f < 25; ++f) {
            engine->Step(1);
            // At 60 frames a second 0.3 s is 18 frames, so the limit of 25 leaves slack. Once
            // destruction begins the spiral is over and the position is no longer measured.
            if (b->HasFlag(EBallFlags::Destroying)) break;
            hx::Vec3 p = b->transform().position();
            float radius = hx::Vec2::Distance(p, centre);
            float angle = std::atan2(p.y - centre.y, p.x - centre.x);
            // The remainder folds the difference into -pi to pi, so crossing the atan2 seam is not
            // read as nearly a full turn. Going from -3.1 to 3.1 gives 6.2 raw, but about -0.08
            // here, a small clockwise step.
            float step = std::remainder(angle - lastAngle, 2 * hx::kPi);
            EXPECT_LE(step, 1e-4f);  // clockwise only
            EXPECT_LE(radius, lastRadius + 1e-4f);
            turned -= step;
            lastAngle = angle;
            lastRadius = radius;
        }
        // Three quarters of a turn is enough, since the frame that ends the spiral is left out of
        // the sum.
        EXPECT_GT(turned, 1.5f * hx::kPi);
        EXPECT_TRUE(b->HasFlag(EBallFlags::Destroying));
        engine->RunFor(0.4f);
        EXPECT_FALSE(b->gameObject().activeSelf());
        // The fifth hit has no alpha to compare; its outcome is checked after the loop.
        if (shot < 4) {
            EXPECT_EQ(hole->hp, 4 - shot);
            EXPECT_NEAR(hole->spriteCircle->color().a, alphas[shot], 1e-4f);
            EXPECT_FALSE(hole->HasFlag(EBallFlags::Destroying));
        }
    }
    EXPECT_EQ(hole->hp, 0);
    // The last wait may leave the collapsar still being destroyed or already switched off, and
    // either is accepted.
    EXPECT_TRUE(hole->HasFlag(EBallFlags::Destroying) || !hole->gameObject().activeSelf());
    EXPECT_FALSE(At(*grid, 4, 0));
}

TEST_F(BallKindsTest, AnAbsorbedBallTakenAwayMidwayCountsNoHit) {
    grid = &NewGrid(MakeLevel(10, {{"", "", "", "", "Collapsar"}, {}}));
    grid->GenerateLevel();
    auto* hole = dynamic_cast<hexpop::Collapsar*>(At(*grid, 4, 0));
    Ball* b = Land("Ball 1", 4, 1, hole);
    // Five frames is well inside the 0.3 s spiral, so the ball goes back to its pool before it has
    // been swallowed.
    engine->Step(5);
    hexpop::PoolObject::Return(&b->gameObject());
    engine->RunFor(0.5f);
    // A hit counted at contact would leave 4 here.
    EXPECT_EQ(hole->hp, 5);
}

// The centre of a rotating level sits at column 4, row 8 of the grid.
class RotationTest : public BallKindsTest {
protected:
    void SetUp() override {
        BallKindsTest::SetUp();
        std::vector<std::vector<std::string>> rows(9);
        // On this rotating level, level row 4 ends up as grid row 8, so the centre ball written at
        // column 4 is read back from (4, 8).
        rows[4] = {"", "", "", "Ball 0", "CenterBall", "Ball 1"};
        rows[3] = {"", "", "", "Ball 2", "Ball 3"};
        grid = &NewGrid(MakeLevel(10, rows, true));
        grid->GenerateLevel();
        centre = At(*grid, 4, 8);
        ASSERT_TRUE(centre);
        spin = centre->GetComponent<hexpop::RotatingLevelBall>();
        ASSERT_TRUE(spin);
        engine->Step(1);  // Start
    }
    // Goes through rotationTransform, so call it only after the engine step at the end of SetUp.
    float Turn() { return spin->rotationTransform->rotation(); }
    Ball* centre = nullptr;
    hexpop::RotatingLevelBall* spin = nullptr;
};

TEST_F(RotationTest, TheFieldHangsOnTheRotationObjectAtTheCentre) {
    ASSERT_TRUE(spin->rotationTransform);
    EXPECT_EQ(spin->rotationTransform->gameObject().name, "Rotation");
    EXPECT_NEAR(
        hx::Vec2::Distance(spin->rotationTransform->position(), centre->transform().position()), 0,
        1e-4f);
    EXPECT_TRUE(centre->HasFlag(EBallFlags::Root));
    EXPECT_NEAR(centre->transform().localScale().x, 1.2f, 1e-5f);
    for (auto& row : grid->balls)
        for (auto& slot : row) {
            if (!slot) continue;
            EXPECT_EQ(slot->transform().parent(), spin->rotationTransform.Get());
        }
    // The grid pivots on the centre ball's own transform, not on the rotation object that carries
    // the balls.
    EXPECT_EQ(grid->centerPivot.Get(), &centre->transform());
    EXPECT_FALSE(grid->IsLevelMoving());
}

// Only the sideways offset picks the direction: left of the centre is -45, right is +45. A stop
// straight below has no offset and turns like the left side, while a stop on the centre itself
// turns nothing.
TEST_F(RotationTest, EachStoppedShotTurnsTheFieldAnEighthTowardsItsSide) {
    const hx::Vec3 c = centre->transform().position();
    struct Case {
        const char* what;
        hx::Vec3 at;
        float step;  // degrees about z, clockwise negative
    } cases[] = {
        {"left", {c.x - 2, c.y - 1, 0}, -45},
        {"right", {c.x + 2, c.y + 1, 0}, 45},
        {"straight below", {c.x, c.y - 3, 0}, -45},
        {"on the centre", c, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one field and their turns add up, so each is measured from the angle the
        // one before it left.
        const float before = Turn();
        spin->Rotate(k.at);
        EXPECT_NEAR(std::fabs(spin->angle), std::fabs(k.step), 1e-3f);
        if (k.step != 0) {
            EXPECT_TRUE(grid->IsLevelMoving());
        }
        engine->RunFor(12);
        EXPECT_FALSE(spin->IsRotating());
        // DeltaAngle compares the angles modulo 360, so it does not matter how the rotation is
        // wrapped.
        EXPECT_NEAR(hx::Mathf::DeltaAngle(before + k.step, Turn()), 0, 1.0f);
    }
}

TEST_F(RotationTest, AShotDuringATurnAddsToTheTurnReachedSoFar) {
    const hx::Vec3 c = centre->transform().position();
    spin->Rotate({c.x - 2, c.y, 0});
    engine->RunFor(0.5f);
    const float reached = centre->transform().rotation();
    EXPECT_LT(reached, -1);
    // The two bounds prove that the second shot arrives while the first turn is still under way.
    EXPECT_GT(reached, -44);
    spin->Rotate({c.x - 2, c.y, 0});
    // The new target starts from the angle reached, not from the first target: if -20 was reached,
    // it is -65 rather than -90.
    EXPECT_NEAR(spin->newRot, reached - 45, 1e-3f);
    engine->RunFor(12);
    EXPECT_NEAR(Turn(), reached - 45, 1.0f);
    // The balls turned with the field: each still sits on its slot's turned centre.
    for (auto& row : grid->balls)
        for (auto& slot : row) {
            if (!slot) continue;
            hx::Vec3 want = hexpop::LevelUtils::PosToWorld(grid->Geometry(), slot->position);
            EXPECT_NEAR(hx::Vec2::Distance(want, slot->transform().position()), 0, 0.05f);
        }
}

}  // namespace

/*
 * Checks the path of a shot, cast as a circle that reflects off borders until something ends it,
 * and the grid slot where the ball would land. One fixture holds bare boxes in a physics scene, to
 * isolate reflection, layer and ignore rules; the other builds a real field, to check the landing
 * slot. In both, objects are placed first, then SyncTransforms is called, then the cast runs, so
 * that the colliders are where their transforms say. The results are the hits in order, their
 * points and the slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/shooting/LevelUtils.h"
#include "game/shooting/RaycastManager.h"

namespace {

using hexpop::RaycastData;
using hexpop::RaycastManager;
using hexpop::Vec2Int;

// The collider is tested first, so a hit without one counts as untagged and isn't dereferenced.
bool Tagged(const hx::RaycastHit2D& h, const char* tag) {
    return h.collider && h.collider->gameObject().CompareTag(tag);
}

// Distance of point p from the line through a along the unit direction u.
float OffLine(hx::Vec2 p, hx::Vec2 a, hx::Vec2 u) {
    // The size of the cross product is the distance only while u has length 1. For p = {3, 4}, a =
    // {0, 0} and u = {0, 1} it is |3 * 1 - 4 * 0| = 3.
    hx::Vec2 d = p - a;
    return std::abs(d.x * u.y - d.y * u.x);
}

// A bare physics scene: boxes on the border layer, no grid.
class BareCastTest : public ::testing::Test {
protected:
    // Physics is the one subsystem added, and each test gets a new engine, so boxes from one test
    // can't stop the casts of another.
    void SetUp() override {
        engine = std::make_unique<hx::Engine>();
        engine->AddSubsystem<hx::Physics2D>();
    }
    // The layer makes a box visible to the cast, and the tag tells the test what was hit. The box
    // can be moved to another layer afterwards, as long as that happens before the sync.
    hx::GameObject* Box(const char* tag, hx::Vec2 centre, hx::Vec2 size) {
        auto* go = hx::GameObject::Create(tag);
        go->tag = tag;
        go->SetLayer(7);
        go->transform().SetPosition({centre.x, centre.y, 0});
        go->AddComponent<hx::BoxCollider2D>()->SetSize(size);
        return go;
    }
    // Side walls with inner faces at x = ±5, endless upwards.
    void Walls() {
        // A box 1 wide centred at 5.5 has its inner face at 5. The height of 2000 reaches y =
        // 1000, far beyond the roughly 75 units that the longest path here climbs.
        Box("Border", {-5.5f, 0}, {1, 2000});
        Box("Border", {5.5f, 0}, {1, 2000});
    }
    std::unique_ptr<hx::Engine> engine;
    RaycastManager manager;
};

TEST_F(BareCastTest, PathEndsAfterTenReflectionsWithElevenHitsAndNoSlot) {
    Walls();
    hx::Physics2D::SyncTransforms();
    RaycastData d = manager.RaycastHit2D({0, 0, 0}, nullptr, {-0.8f, 0.6f, 0});
    // The first contact comes before any reflection, so ten reflections give 1 + 10 hits.
    ASSERT_EQ(d.hits.size(), 11u);
    for (auto& h : d.hits) EXPECT_TRUE(Tagged(h, "Border"));
    // {0, 0} is what a path without a landing slot reports, but it is also the coordinate of a
    // real slot. Read it together with the last hit.
    EXPECT_EQ(d.positionNearBall, (Vec2Int{0, 0}));
    ASSERT_EQ(d.points.size(), 11u);
    for (size_t i = 0; i < d.hits.size(); ++i) EXPECT_EQ(d.points[i], d.hits[i].point);
}

TEST_F(BareCastTest, CastIgnoresTheGivenObjectAndLayersOutsideTheMask) {
    Walls();
    auto* near = Box("Border", {0, 3}, {4, 1});
    // This box is nearer to the start than the other one, so a first hit on the farther box proves
    // that the layer filter works.
    auto* offMask = Box("Border", {0, 2}, {4, 1});
    offMask->SetLayer(8);  // launched balls' layer: never hit
    hx::Physics2D::SyncTransforms();
    RaycastData d = manager.RaycastHit2D({0, 0, 0}, nullptr, {0, 1, 0});
    ASSERT_FALSE(d.hits.empty());
    EXPECT_EQ(&d.hits[0].collider->gameObject(), near);
    RaycastData past = manager.RaycastHit2D({0, 0, 0}, near, {0, 1, 0});
    // With the near box ignored, a vertical shot runs parallel to both walls and meets nothing.
    EXPECT_TRUE(past.hits.empty());
    EXPECT_EQ(past.positionNearBall, (Vec2Int{0, 0}));
}

// The first reflection starts one unit back along the incoming path; a later one starts at
// the contact itself unless the last two contacts lie closer than the cast radius (a corner).
TEST_F(BareCastTest, ReflectedSegmentStartsBackOnlyAfterTheFirstBounceOrInACorner) {
    Walls();
    hx::Physics2D::SyncTransforms();
    const hx::Vec2 u = hx::Vec2{-0.6f, 0.8f};
    const hx::Vec2 reflected{0.6f, 0.8f};
    // The first contact with the left wall: centre at x = -4.8 after 8 units.
    const hx::Vec2 p1{-5, 6.4f};
    // This points from the contact to the origin of the shot, about {0.62, -0.79}. It differs
    // slightly from the reversed direction {0.6, -0.8}, because the contact lies one radius to the
    // side of the circle's centre.
    const hx::Vec2 back = (hx::Vec2{0, 0} - p1).Normalized();

    struct Case {
        const char* what;
        std::vector<hx::RaycastHit2D> before;  // hits already on the path
        bool startsBack;
    };
    hx::RaycastHit2D nearCorner;
    nearCorner.point = {-5, 6.45f};
    hx::RaycastHit2D farAway;
    farAway.point = {0, -100};
    // Hits already on the path decide the start of the reflected segment. The contact is at {-5,
    // 6.4}: a previous hit at y = 6.45 is 0.05 away, under the radius of 0.2, while the one at {0,
    // -100} is far over it.
    const Case cases[] = {{"first bounce", {}, true},
                          {"contact 0.05 from the last", {nearCorner}, true},
                          {"contact far from the last", {farAway}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<hx::RaycastHit2D> hits = c.before;
        Vec2Int slot{7, 7};
        auto out = manager.CalculateCircleCasts({0, 0}, u, 100, 0, slot, nullptr, 0.2f, &hits);
        ASSERT_GE(out.size(), c.before.size() + 2);
        // The earlier hits stay at the front of the result, so the first new contact is at the
        // index equal to their count.
        const auto& first = out[c.before.size()];
        const auto& second = out[c.before.size() + 1];
        EXPECT_NEAR(first.point.x, p1.x, 1e-3f);
        EXPECT_NEAR(first.point.y, p1.y, 1e-3f);
        // The two possible starts give parallel lines about 0.97 apart. Checking that the path is
        // on one and off the other keeps a case from passing with the wrong start.
        hx::Vec2 start = c.startsBack ? p1 + back : p1;
        hx::Vec2 other = c.startsBack ? p1 : p1 + back;
        // The centroid is used because the circle's centre travels along the line, whereas the
        // contact point sits a radius away from it.
        EXPECT_LT(OffLine(second.centroid, start, reflected), 1e-3f);
        EXPECT_GT(OffLine(second.centroid, other, reflected), 0.1f);
    }
}

TEST_F(BareCastTest, NothingHitLeavesAnEmptyPath) {
    hx::Physics2D::SyncTransforms();
    RaycastData d = manager.RaycastHit2D({0, 0, 0}, nullptr, {0, 1, 0});
    EXPECT_TRUE(d.hits.empty());
    EXPECT_TRUE(d.points.empty());
    EXPECT_EQ(d.positionNearBall, (Vec2Int{0, 0}));
}

// The real field: walls at x = ±7.4, the top border's face at y = 12.2, row 0 at y = 11.5.
class FieldCastTest : public field_test::FieldTest {
protected:
    // Generating the level places the balls, so the sync has to come after it. Anything a test
    // switches on before calling this is covered by the same sync.
    hexpop::LevelGridManager& Build(const std::vector<std::vector<std::string>>& rows,
                                    bool rotating = false) {
        auto& grid = NewGrid(MakeLevel(10, rows, rotating));
        grid.GenerateLevel();
        hx::Physics2D::SyncTransforms();
        return grid;
    }
    RaycastManager manager;
};

TEST_F(FieldCastTest, StraightAtABallLandsInTheFreeSlotFacingTheShot) {
    std::vector<std::string> full(10, "Ball 0");
    auto& grid = Build({full, full, {}, {}});
    hexpop::Ball* target = At(grid, 4, 1);
    ASSERT_TRUE(target);
    hx::Vec3 at = target->transform().position();
    RaycastData d = manager.RaycastHit2D({at.x, -8, 0}, nullptr, {0, 1, 0});
    ASSERT_EQ(d.hits.size(), 1u);
    EXPECT_TRUE(Tagged(d.hits[0], "Ball"));
    EXPECT_EQ(&d.hits[0].collider->gameObject(), &target->gameObject());
    // Row 1 is the last filled row, so the landing row is the empty one under it. That row is
    // shifted by half a slot: the two slots touching the ball are half a width to either side, and
    // the next ones, at one and a half widths, fail the check on x.
    EXPECT_EQ(d.positionNearBall.y, 2);
    EXPECT_FALSE(At(grid, d.positionNearBall.x, d.positionNearBall.y));
    hx::Vec3 slot = hexpop::LevelUtils::PosToWorld(d.positionNearBall);
    EXPECT_LT(std::abs(slot.x - at.x), grid.ballWidth);
}

TEST_F(FieldCastTest, BouncesOffTheWallsUpToTheTopBorderSlot) {
    auto& grid = Build({{}, {}});
    // The shot moves half a unit left for each unit up, so from y = -8 it meets the wall 7.4 away
    // near y = 6.5, before it can reach the top at 12.2.
    RaycastData d = manager.RaycastHit2D({0, -8, 0}, nullptr, {-0.5f, 1, 0});
    ASSERT_GE(d.hits.size(), 2u);
    // On a level that doesn't rotate the top border ends the path, so it can only be the last hit,
    // and what comes before it must be side walls.
    for (size_t i = 0; i + 1 < d.hits.size(); ++i) EXPECT_TRUE(Tagged(d.hits[i], "Border")) << i;
    const auto& last = d.hits.back();
    ASSERT_TRUE(Tagged(last, "TopBorder"));
    EXPECT_EQ(d.positionNearBall.y, 0);
    hx::Vec3 slot = hexpop::LevelUtils::PosToWorld(d.positionNearBall);
    EXPECT_LT(std::abs(slot.x - last.point.x), grid.ballWidth);
    // The walls alternate, the second segment mirrored from the first.
    EXPECT_LT(d.hits[0].point.x, 0);
    if (d.hits.size() > 2) {
        EXPECT_GT(d.hits[1].point.x, 0);
    }
}

TEST_F(FieldCastTest, RotatingLevelReflectsOffTheTopAndEndsWithoutSlotAtTheBottom) {
    objects.bottomWallForRotate->SetActive(true);
    Build({{}, {}}, true);
    // The slight slant drifts only about 0.4 units on the 20 up to the top, and little more on the
    // way down, so no side wall adds a hit between the two borders.
    RaycastData d = manager.RaycastHit2D({0, -8, 0}, nullptr, {0.02f, 1, 0});
    ASSERT_EQ(d.hits.size(), 2u);
    EXPECT_TRUE(Tagged(d.hits[0], "TopBorder"));
    EXPECT_TRUE(Tagged(d.hits[1], "BottomBorder"));
    EXPECT_EQ(d.positionNearBall, (Vec2Int{0, 0}));
}

}  // namespace

/*
 * Checks circle casts against positions worked out by hand: contact geometry, order of hits,
 * filtering, and how current the queried scene is. Targets are placed through the fixture's
 * helpers and the cast follows at once, with no simulation step between, so the queries themselves
 * have to bring the physics world up to date. Most casts start at the origin, which lets the
 * expected numbers be read directly off the target's position and size.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using hx::Physics2D;
using hx::RaycastHit2D;
using hx::Vec2;
using physics_test::PhysicsTest;

constexpr float kEps = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// One cast and its expected hit. The cases are filled by position, so the order of the fields must
// match the tables below. The centroid is the circle's centre at contact, origin + direction *
// distance, and the point lies one radius further along the reversed normal.
struct CastCase {
    const char* name;
    bool box;  // target shape: box of size (2, 1) or circle of radius 0.7
    Vec2 target;
    Vec2 origin;
    Vec2 direction;
    float radius;
    Vec2 point, centroid, normal;
    float distance;
};

class CircleCastGeometry : public PhysicsTest {};

// Contact point, centroid, normal and distance are exact, with no tolerance overshoot.
TEST_F(CircleCastGeometry, HitsAreExactAgainstCirclesAndBoxes) {
    // Equal parts of sqrt(0.5) give a diagonal of length 1, so distances along it are in world
    // units.
    const float d45 = std::sqrt(0.5f);
    // For the off-centre case the root is sqrt(0.5184) = 0.72. The centre therefore stops at y =
    // 4.28, the normal is (-0.6, -0.8), and the point is the target centre plus 0.7 times that
    // normal, (0.12, 4.44). With radius 0, point and centroid coincide.
    const CastCase cases[] = {
        {"circle head-on",
         false,
         {0, 5},
         {0, 0},
         {0, 1},
         0.2f,
         {0, 4.3f},
         {0, 4.1f},
         {0, -1},
         4.1f},
        {"circle off-centre",
         false,
         {0.9f * 0.6f, 5},
         {0, 0},
         {0, 1},
         0.2f,
         // centre offset 0.54 from the path: contact where |c - p| = 0.9
         {0.54f - 0.54f / 0.9f * 0.7f, 5 - std::sqrt(0.81f - 0.2916f) / 0.9f * 0.7f},
         {0, 5 - std::sqrt(0.81f - 0.2916f)},
         {-0.54f / 0.9f, -std::sqrt(0.81f - 0.2916f) / 0.9f},
         5 - std::sqrt(0.81f - 0.2916f)},
        {"ray at circle", false, {3, 0}, {0, 0}, {1, 0}, 0, {2.3f, 0}, {2.3f, 0}, {-1, 0}, 2.3f},
        {"box face", true, {0, 5}, {0, 0}, {0, 1}, 0.2f, {0, 4.5f}, {0, 4.3f}, {0, -1}, 4.3f},
        {"box side", true, {5, 0}, {0, 0}, {1, 0}, 0.3f, {4, 0}, {3.7f, 0}, {-1, 0}, 3.7f},
        // The rounded corner of the grown box: the circle meets the vertex (2.5, 2.5) first.
        {"box corner",
         true,
         {3.5f, 3},
         {0, 0},
         {d45, d45},
         0.5f,
         {2.5f, 2.5f},
         {2.5f - 0.5f * d45, 2.5f - 0.5f * d45},
         {-d45, -d45},
         2.5f * std::sqrt(2.0f) - 0.5f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.FlushDestroyed();
        // Removes the previous case's target so that each cast meets one object. Slots may be
        // null, hence the check, and the flush after the loop completes the destruction before the
        // next target is made.
        for (auto& o : engine.objects())
            if (o) hx::GameObject::Destroy(o.get());
        engine.FlushDestroyed();
        if (c.box)
            Box("target", c.target, {2, 1});
        else
            Circle("target", c.target, 0.7f);
        RaycastHit2D hit = Physics2D::CircleCast(c.origin, c.radius, c.direction, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, "target");
        ExpectNear(hit.point, c.point, "point");
        ExpectNear(hit.centroid, c.centroid, "centroid");
        ExpectNear(hit.normal, c.normal, "normal");
        EXPECT_NEAR(hit.distance, c.distance, kEps);
        // The fraction is relative to the cast length of 100, so a hit at 4.1 gives 0.041.
        EXPECT_NEAR(hit.fraction, c.distance / 100, kEps);
    }
}

TEST_F(CircleCastGeometry, RotatedAndScaledBoxesAndEdgesAreHitWhereTheyStand) {
    auto* box = Box("box", {0, 5}, {1, 1});
    box->transform().SetRotation(45);
    box->transform().SetLocalScale({2, 2, 1});
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100);
    ASSERT_TRUE(hit);
    // a 2x2 diamond: its lower corner is at y = 5 - sqrt(2)
    EXPECT_NEAR(hit.point.y, 5 - std::sqrt(2.0f), kEps);
    // The centre stops one cast radius, 0.2, short of the corner.
    EXPECT_NEAR(hit.centroid.y, 5 - std::sqrt(2.0f) - 0.2f, kEps);

    auto* wall = hx::GameObject::Create("wall");
    wall->transform().SetPosition({3, 0});
    wall->AddComponent<hx::EdgeCollider2D>()->SetPoints({{0, -10}, {0, 10}});
    // This path runs along y = 0, well below the diamond, so the wall is the only thing in the
    // way. An edge has no thickness, so the centre stops at 3 - 0.2 = 2.8.
    hit = Physics2D::CircleCast({0, 0}, 0.2f, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    EXPECT_NEAR(hit.centroid.x, 2.8f, kEps);
    ExpectNear(hit.normal, {-1, 0}, "normal");
}

TEST_F(CircleCastGeometry, CastsReportNearestFirstAndFillOnlyTheBuffer) {
    Circle("far", {0, 9}, 0.7f);
    Circle("near", {0, 3}, 0.7f);
    Circle("middle", {0.3f, 6}, 0.7f);
    Circle("aside", {5, 5}, 0.7f);
    // The targets were created out of order, so creation order cannot pass for distance order.
    // Contacts lie at 2.1, about 5.15 and 8.1; "aside" is 5 units off the path, beyond the
    // combined radii of 0.9.
    auto all = Physics2D::CircleCastAll({0, 0}, 0.2f, {0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name, "near");
    EXPECT_EQ(all[1].collider->gameObject().name, "middle");
    EXPECT_EQ(all[2].collider->gameObject().name, "far");

    RaycastHit2D buffer[2];
    // Three colliders qualify but the array holds two, so the farthest is dropped and the return
    // value counts what was written.
    EXPECT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.2f, {0, 1}, buffer, 100), 2);
    EXPECT_EQ(buffer[0].collider->gameObject().name, "near");
    EXPECT_EQ(buffer[1].collider->gameObject().name, "middle");

    // Distance limits the cast: "near" contacts at 2.1.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 2.0f));
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 2.2f));
}

TEST_F(CircleCastGeometry, StartingInsideHitsAtDistanceZeroFacingBack) {
    Circle("ball", {0, 0.5f}, 0.7f);
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.2f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
    // The centres are 0.5 apart, less than 0.9, so the cast begins in overlap. The normal is then
    // the reversed cast direction, not the direction away from the ball's centre, which would be
    // (0, -1).
    ExpectNear(hit.normal, {-1, 0}, "normal");
    ExpectNear(hit.centroid, {0, 0}, "centroid");

    // Touching without overlap is not a start inside: moving away finds nothing.
    hx::GameObject::Destroy(&hit.collider->gameObject());
    engine.FlushDestroyed();
    Circle("beside", {0.9f, 0}, 0.7f);
    // The centres are exactly 0.7 + 0.2 = 0.9 apart, the borderline between touching and
    // overlapping.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {-1, 0}, 10));
}

TEST_F(CircleCastGeometry, LayerMasksAndTriggerSettingSelectColliders) {
    Circle("grid", {0, 3}, 0.7f, 6);
    Circle("border", {0, 6}, 0.7f, 7);
    Circle("launched", {0, 1.5f}, 0.7f, 8);
    Circle("sensor", {0, 4.5f}, 0.5f, 7, true);
    // Bit n stands for layer n: 64 + 128. "launched" on layer 8 is the nearest collider and must
    // still be passed over.
    const unsigned mask = 192;  // layers 6 and 7
    auto hits = Physics2D::CircleCastAll({0, 0}, 0.2f, {0, 1}, 100, mask);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "grid");
    EXPECT_EQ(hits[1].collider->gameObject().name, "sensor");
    EXPECT_EQ(hits[2].collider->gameObject().name, "border");

    // With triggers off the sensor drops out, while the solid colliders keep their order.
    Physics2D::SetQueriesHitTriggers(false);
    hits = Physics2D::CircleCastAll({0, 0}, 0.2f, {0, 1}, 100, mask);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider->gameObject().name, "border");

    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, 1u << 9));
    // The default mask skips "Ignore Raycast".
    Circle("ignored", {0, -3}, 0.7f, 2);
    // No mask is passed here, so the ball on layer 2 has to be skipped by the default.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, -1}, 100));
}

TEST_F(CircleCastGeometry, QueriesSeeTransformsAndLayersChangedByCode) {
    auto* ball = Circle("ball", {0, 5}, 0.7f, 6);
    ASSERT_TRUE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, 1u << 6));
    ball->transform().SetPosition({4, 5});
    // Nothing has stepped or synced since the move, so a stale collider at the old place would be
    // hit here.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, 1u << 6));
    RaycastHit2D hit = Physics2D::CircleCast({4, 0}, 0.2f, {0, 1}, 100, 1u << 6);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.centroid.y, 4.1f, kEps);

    // Moving the parent moves the child's collider too.
    auto* field = hx::GameObject::Create("field");
    ball->transform().SetParent(&field->transform());
    // The ball stands at x = 4, and shifting its parent by -4 brings it back into the path at x =
    // 0.
    field->transform().SetPosition({-4, 0});
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, 1u << 6));

    ball->SetLayer(2);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, 1u << 6));

    ball->GetComponent<hx::CircleCollider2D>()->SetEnabled(false);
    // With every layer included, only the disabled collider can explain the miss.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.2f, {0, 1}, 100, Physics2D::kAllLayers));
}

TEST_F(CircleCastGeometry, HitsNameTheBodyAndItsTransform) {
    auto* holder = hx::GameObject::Create("holder");
    holder->transform().SetPosition({0, 4});
    Body(holder, hx::ERigidbodyType2D::Kinematic);
    auto* child = Circle("child", {0, 4}, 0.5f);
    child->transform().SetParent(&holder->transform());
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.1f, {0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "child");
    ASSERT_TRUE(hit.rigidbody);
    EXPECT_EQ(hit.rigidbody->gameObject().name, "holder");
    // The collider belongs to the child, but the reported transform is that of the object carrying
    // the body.
    EXPECT_EQ(hit.transform.Get(), &holder->transform());
}

TEST_F(CircleCastGeometry, WithoutPhysicsQueriesFindNothing) {
    hx::Engine bare;
    auto* go = hx::GameObject::Create("ball");
    go->AddComponent<hx::CircleCollider2D>();
    // The ball lies straight in the path, so physics would report it. The bare engine has none
    // attached, and the queries must answer with an empty hit or null.
    EXPECT_FALSE(Physics2D::CircleCast({0, -3}, 0.2f, {0, 1}, 10));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), nullptr);
}

}  // namespace

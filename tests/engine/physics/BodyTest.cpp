/*
 * Tests rigid bodies and their ties to colliders in a small simulated world. The fixture's helpers
 * build the objects, FixedSteps or RunFor moves time on, and the tests read back transforms,
 * velocities and overlaps. Changes to transforms and components also reach the physics world when
 * it is queried, so several checks move an object and call OverlapPoint with no step between. The
 * last test builds the same components from JSON recipes.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Templates.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using hx::ERigidbodyConstraints2D;
using hx::ERigidbodyType2D;
using hx::GameObject;
using hx::Physics2D;
using physics_test::PhysicsTest;

// Adds nothing to the fixture; it gives these tests a group name of their own.
class Bodies : public PhysicsTest {};

// The lucky wheel: torque spins a wheel whose position is frozen; raised angular drag stops
// it completely.
TEST_F(Bodies, FrozenWheelSpinsUnderTorqueAndDragBringsItToRest) {
    auto* wheel = Circle("wheel", {1, 2}, 2.0f);
    auto* rb = Body(wheel, ERigidbodyType2D::Dynamic);
    rb->SetConstraints(ERigidbodyConstraints2D::FreezePosition);
    rb->SetAngularDrag(1);
    for (int i = 0; i < 50; ++i) {
        // Torque is added anew before each step, so the wheel is driven through all 50 of them.
        rb->AddTorque(20);
        FixedSteps();
    }
    EXPECT_GT(rb->angularVelocity(), 100.0f);
    EXPECT_GT(wheel->transform().rotation(), 10.0f);
    EXPECT_NEAR(wheel->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(wheel->transform().position().y, 2.0f, 1e-5f);
    rb->SetAngularDrag(100);
    engine.RunFor(3.0f);
    // An exact comparison: a speed that merely shrinks towards zero would fail it, so the body has
    // to come to a full stop.
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
}

TEST_F(Bodies, BodiesWithoutCollidersStillTurnAndFrozenRotationHolds) {
    auto* rotation = GameObject::Create("Rotation");
    // With no collider there is no shape to derive a resistance to turning from, yet torque must
    // still have an effect.
    auto* rb = Body(rotation, ERigidbodyType2D::Dynamic);
    rb->SetConstraints(ERigidbodyConstraints2D::FreezePosition);
    rb->AddTorque(5);
    FixedSteps();
    EXPECT_GT(rb->angularVelocity(), 0.0f);
    EXPECT_EQ(rotation->transform().position().y, 0.0f);

    auto* box = Box("box", {0, 5}, {1, 1});
    auto* brb = Body(box, ERigidbodyType2D::Dynamic);
    brb->SetFreezeRotation(true);
    brb->AddTorque(50);
    FixedSteps(5);
    EXPECT_EQ(box->transform().rotation(), 0.0f);
    // Freezing the rotation leaves the position free, so the box still falls.
    EXPECT_LT(box->transform().position().y, 5.0f);
}

TEST_F(Bodies, ForcesAndMovesShiftBodies) {
    Physics2D::SetGravity({0, 0});
    auto* a = Circle("a", {0, 0}, 0.5f);
    auto* rb = Body(a, ERigidbodyType2D::Dynamic);
    // The speed gained is 50 * 0.02 / 1 = 1. It is still 1 after three steps, so the force acts in
    // the first step and is then cleared; otherwise the result would be 3.
    rb->AddForce({50, 0});  // one step of 0.02 s on mass 1
    FixedSteps(3);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);

    auto* k = Circle("k", {0, 10}, 0.5f);
    auto* krb = Body(k, ERigidbodyType2D::Kinematic);
    // The move is completed within the next step, and the velocity reads zero afterwards, so the
    // body does not drift past its target.
    krb->MovePosition({2, 10});
    FixedSteps();
    EXPECT_NEAR(k->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(krb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(Bodies, ColliderMovesToANewBodyAndBackWhenBodiesComeAndGo) {
    auto* ball = Circle("ball", {0, 0}, 0.5f);
    EXPECT_EQ(ball->GetComponent<hx::CircleCollider2D>()->attachedRigidbody(), nullptr);
    auto* rb = Body(ball, ERigidbodyType2D::Dynamic);
    EXPECT_EQ(ball->GetComponent<hx::CircleCollider2D>()->attachedRigidbody(), rb);
    engine.RunFor(0.5f);
    // Kept for an exact comparison: once the Rigidbody2D is gone, the ball must not move at all.
    float y = ball->transform().position().y;
    EXPECT_LT(y, -0.5f);
    GameObject::Destroy(rb);
    engine.RunFor(0.5f);
    EXPECT_EQ(ball->transform().position().y, y);  // static again
    EXPECT_EQ(ball->GetComponent<hx::CircleCollider2D>()->attachedRigidbody(), nullptr);
    // The collider has to be in the world where the fall left it, not back where it was created.
    EXPECT_NE(Physics2D::OverlapPoint({0, y}), nullptr);
    // The Rigidbody2D is destroyed but the count is 1, so the physics world still holds a body
    // that carries the collider.
    EXPECT_EQ(physics.bodyCount(), 1);
}

// Syncs look only at what changed: colliders already under an object that gains a body move
// with it, and objects destroyed right after a move leave nothing behind for the next sync.
TEST_F(Bodies, ABodyAddedAboveTakesOverTheCollidersBelowIt) {
    auto* holder = GameObject::Create("holder");
    auto* near = Circle("near", {0, 0}, 0.5f);
    auto* far = Circle("far", {3, 0}, 0.5f);
    near->transform().SetParent(&holder->transform());
    // Far hangs two levels below the holder, so the new body must reach past direct children.
    // SetParent keeps the world position, which is why far is still found at (3, 0).
    far->transform().SetParent(&near->transform());
    // This query has the colliders built while there is no body above them, so the body added next
    // must take over existing ones.
    EXPECT_NE(Physics2D::OverlapPoint({3, 0}), nullptr);
    auto* rb = Body(holder, ERigidbodyType2D::Kinematic);
    EXPECT_EQ(near->GetComponent<hx::CircleCollider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(far->GetComponent<hx::CircleCollider2D>()->attachedRigidbody(), rb);
    // Moves the whole chain up by 5, which takes far from (3, 0) to (3, 5).
    holder->transform().SetPosition({0, 5});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({3, 5}), nullptr);

    auto* gone = Circle("gone", {8, 0}, 0.5f);
    // Makes sure the collider is in the world before the move, so that there is something to clean
    // up.
    EXPECT_NE(Physics2D::OverlapPoint({8, 0}), nullptr);
    gone->transform().SetPosition({9, 0});
    // The move and the layer change are both still waiting for a sync when the object is
    // destroyed.
    gone->SetLayer(3);
    GameObject::Destroy(gone);
    engine.Step(3);
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({3, 5}), nullptr);
}

TEST_F(Bodies, RecipesConfigureBodiesAndColliders) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("hexpop-physics-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Ball.json") << R"({"name": "Ball", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 2.5,
         "angularDrag": 1, "constraints": ["FreezePositionX", "FreezeRotation"]},
        {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": true, "offset": [0, 0.5]},
        {"type": "BoxCollider2D", "size": [2, 3]},
        {"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [1, 1]]}]})";
    std::ofstream(dir / "Bad.json") << R"({"name": "Bad", "components": [
        {"type": "CircleCollider2D", "radius": "big"},
        {"type": "Rigidbody2D", "bodyType": "Floating"}]})";
    engine.templates().SetFolder(dir.string());
    // Makes the type names in the recipes known; it must come before Instantiate, which looks them
    // up.
    Physics2D::RegisterComponents(engine.templates());
    GameObject* ball = engine.templates().Instantiate("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->GetComponent<hx::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), ERigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 2.5f);
    EXPECT_EQ(rb->angularDrag(), 1.0f);
    // The recipe lists the constraints as an array of names, which are combined into one set of
    // flags.
    EXPECT_EQ(rb->constraints(),
              ERigidbodyConstraints2D::FreezePositionX | ERigidbodyConstraints2D::FreezeRotation);
    auto* circle = ball->GetComponent<hx::CircleCollider2D>();
    EXPECT_EQ(circle->radius(), 0.7f);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->offset(), (hx::Vec2{0, 0.5f}));
    EXPECT_EQ(ball->GetComponent<hx::BoxCollider2D>()->size(), (hx::Vec2{2, 3}));
    EXPECT_EQ(ball->GetComponent<hx::EdgeCollider2D>()->edgeCount(), 2);
    EXPECT_EQ(physics.fixtureCount(), 0);  // built lazily
    Physics2D::SyncTransforms();
    // The circle and the box give one fixture each, and the edge collider's three points make two
    // segments with one each: 1 + 1 + 2 = 4.
    EXPECT_EQ(physics.fixtureCount(), 4);

    hx::Log::StartCapture();
    GameObject* bad = engine.templates().Instantiate("Bad");
    auto lines = hx::Log::StopCapture();
    std::string all;
    for (auto& l : lines) all += l.text + "\n";
    EXPECT_NE(all.find("radius"), std::string::npos) << all;
    // Either outcome is accepted, no object or a partly configured one. If there is one, the
    // unreadable radius must have left the default of 0.5 in place.
    if (bad) {
        EXPECT_EQ(bad->GetComponent<hx::CircleCollider2D>()->radius(), 0.5f);
    }
    fs::remove_all(dir);
}

}  // namespace

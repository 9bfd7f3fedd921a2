/*
 * Checks which trigger and collision callbacks reach which object, how often, and with what data.
 * Recorder components write a line for each callback, and the tests compare the whole log, so a
 * missing, repeated or misordered event fails. Overlaps are created by moving objects from code or
 * by letting bodies travel, and are then noticed in a fixed step. Removing a collider can instead
 * raise the exit at once, which several tests rely on.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using hx::ERigidbodyType2D;
using hx::GameObject;
using hx::Physics2D;
using hx::Vec2;
using physics_test::PhysicsTest;
using physics_test::Recorder;
using Log = std::vector<std::string>;

class TriggerCallbacks : public PhysicsTest {};

// A flying ball (kinematic trigger) moved by code through a static trigger.
TEST_F(TriggerCallbacks, KinematicTriggerThroughStaticTriggerEntersOnceAndExitsOnce) {
    auto* border = Box("border", {0, 0}, {10, 1}, 0, true);
    auto* borderLog = border->AddComponent<Recorder>();
    auto* ball = Circle("ball", {0, 3}, 0.4f, 0, true);
    Body(ball, ERigidbodyType2D::Kinematic);
    auto* ballLog = ball->AddComponent<Recorder>();
    // The ball descends 0.1 per step from y = 3 to -2.9. It overlaps the border while |y| is below
    // 0.5 + 0.4 = 0.9, so it spends many steps inside, and those must add no further entries.
    for (int i = 0; i < 60; ++i) {
        ball->transform().SetPosition({0, 3 - 0.1f * static_cast<float>(i)});
        FixedSteps();
    }
    EXPECT_EQ(ballLog->log, (Log{"enter border", "exit border"}));
    EXPECT_EQ(borderLog->log, (Log{"enter ball", "exit ball"}));
}

TEST_F(TriggerCallbacks, KinematicAgainstKinematicAndVelocityMovedBodies) {
    auto* a = Circle("a", {0, 0}, 0.5f, 0, true);
    Body(a, ERigidbodyType2D::Kinematic);
    auto* aLog = a->AddComponent<Recorder>();
    auto* b = Circle("b", {3, 0}, 0.5f);
    auto* rb = Body(b, ERigidbodyType2D::Kinematic);
    rb->SetVelocity({-5, 0});  // reaches a in about 0.4 s, leaves it 0.2 s later
    engine.RunFor(1.0f);
    EXPECT_EQ(aLog->log, (Log{"enter b", "exit b"}));
    // After one second b is near 3 - 5 = -2, past -1, where the two circles stop touching.
    EXPECT_LT(b->transform().position().x, -1.5f);
}

TEST_F(TriggerCallbacks, StaticCollidersWithoutBodiesNeverTrigger) {
    auto* a = Circle("a", {0, 0}, 0.5f, 0, true);
    auto* log = a->AddComponent<Recorder>();
    // The circles overlap deeply and both are triggers, but neither has a body, so the pair stays
    // silent.
    Circle("b", {0.2f, 0}, 0.5f, 0, true);
    FixedSteps(3);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(TriggerCallbacks, IgnoredLayerPairsMakeNoTriggersOrContacts) {
    Physics2D::IgnoreLayerCollision(8, 9);
    // The pair was set as (8, 9) and is read as (9, 8): the order of the layers does not matter.
    // Other pairs, such as 8 with itself, stay enabled.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1u << 9), 0u);

    auto* border = Box("border", {0, 0}, {10, 1}, 9, true);
    auto* log = border->AddComponent<Recorder>();
    auto* ghost = Circle("ghost", {0, 0}, 0.4f, 8, true);
    Body(ghost, ERigidbodyType2D::Kinematic);
    auto* ground = Box("ground", {0, -5}, {10, 1}, 9);
    auto* groundLog = ground->AddComponent<Recorder>();
    auto* faller = Circle("faller", {0, -3}, 0.4f, 8);
    Body(faller, ERigidbodyType2D::Dynamic);
    engine.RunFor(1.5f);
    EXPECT_TRUE(log->log.empty());
    EXPECT_TRUE(groundLog->log.empty());
    // The ground's lower face is at -5.5, so with a radius of 0.4 the faller is clear of it below
    // -5.9.
    EXPECT_LT(faller->transform().position().y, -6);  // fell through

    // Allowing the pair again finds the standing overlap.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    // The ghost has not moved since the start, so the enter comes from re-examining an existing
    // overlap, not from motion.
    FixedSteps();
    EXPECT_EQ(log->log, (Log{"enter ghost"}));
}

TEST_F(TriggerCallbacks, DisabledOrDestroyedCollidersLeaveWithAnExitToTheLivingSideOnly) {
    auto* border = Box("border", {0, 0}, {10, 1}, 0, true);
    auto* borderLog = border->AddComponent<Recorder>();
    auto* a = Circle("a", {-2, 0}, 0.4f, 0, true);
    Body(a, ERigidbodyType2D::Kinematic);
    auto* aLog = a->AddComponent<Recorder>();
    auto* b = Circle("b", {2, 0}, 0.4f, 0, true);
    Body(b, ERigidbodyType2D::Kinematic);
    b->AddComponent<Recorder>();
    FixedSteps();
    ASSERT_EQ(borderLog->log, (Log{"enter a", "enter b"}));
    int fixturesBefore = physics.fixtureCount();

    // Switching the collider off: both sides hear the exit (its own object is still alive).
    a->GetComponent<hx::CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(borderLog->log.back(), "exit a");
    EXPECT_EQ(aLog->log.back(), "exit border");
    EXPECT_EQ(physics.fixtureCount(), fixturesBefore - 1);

    // Destroying the object: only the border hears of it, and nothing is left behind.
    GameObject::Destroy(b);
    FixedSteps();
    EXPECT_EQ(borderLog->log.back(), "exit b");
    EXPECT_EQ(physics.fixtureCount(), fixturesBefore - 2);
    EXPECT_EQ(physics.bodyCount(), 2);  // the shared static body and a's body
    EXPECT_EQ(physics.trackedPairCount(), 0);
    FixedSteps(5);
    // Two enters and two exits. The extra steps show that no exit is repeated for colliders that
    // are gone.
    EXPECT_EQ(borderLog->log.size(), 4u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 0}, 0.1f).size(), 1u);  // the border alone
}

TEST_F(TriggerCallbacks, DeactivatedObjectsHearNothingWhileTheOtherSideExits) {
    auto* border = Box("border", {0, 0}, {10, 1}, 0, true);
    auto* borderLog = border->AddComponent<Recorder>();
    auto* a = Circle("a", {0, 0}, 0.4f, 0, true);
    Body(a, ERigidbodyType2D::Kinematic);
    auto* aLog = a->AddComponent<Recorder>();
    FixedSteps();
    // The exit to the border is raised inside SetActive. Unlike an object whose collider is merely
    // switched off, a deactivated object does not hear its own exit.
    a->SetActive(false);
    EXPECT_EQ(borderLog->log, (Log{"enter a", "exit a"}));
    EXPECT_EQ(aLog->log, (Log{"enter border"}));
    a->SetActive(true);  // back from the pool: a fresh enter
    FixedSteps();
    EXPECT_EQ(borderLog->log.back(), "enter a");
}

// A callback that destroys or disables things must not crash the rest of the delivery.
class DestroyOnEnter : public hx::Component {
public:
    // Deactivating takes the other collider out during delivery, and destroying then removes its
    // object. Callbacks still due for that pair, such as the one to the ball's own recorder, must
    // cope with a side that has gone.
    void OnTriggerEnter2D(hx::Collider2D& other) override {
        other.gameObject().SetActive(false);
        GameObject::Destroy(&other.gameObject());
    }
};

TEST_F(TriggerCallbacks, CallbacksMayRemoveTheOtherSide) {
    auto* hole = Box("hole", {0, 0}, {10, 1}, 0, true);
    hole->AddComponent<DestroyOnEnter>();
    std::vector<GameObject*> balls;
    // The balls sit at x = -2, -1, 0 and 1, all inside the hole from the start, so their enters
    // fall due in the same step and each removal happens while others may still be waiting.
    for (int i = 0; i < 4; ++i) {
        auto* b = Circle("ball", {static_cast<float>(i) - 2, 0}, 0.4f);
        Body(b, ERigidbodyType2D::Kinematic);
        b->AddComponent<Recorder>();
        balls.push_back(b);
    }
    FixedSteps(3);
    // Only the hole's own fixture is left.
    EXPECT_EQ(physics.fixtureCount(), 1);
    EXPECT_EQ(physics.trackedPairCount(), 0);
}

TEST_F(TriggerCallbacks, ChangingBodiesWhileInsideRaisesNoExtraCallbacks) {
    auto* border = Box("border", {0, 0}, {10, 1}, 0, true);
    auto* log = border->AddComponent<Recorder>();
    auto* ball = Circle("ball", {0, 0}, 0.7f, 0, true);
    auto* rb = Body(ball, ERigidbodyType2D::Kinematic);
    FixedSteps();
    ASSERT_EQ(log->log, (Log{"enter ball"}));
    // The ball starts to fall: dynamic, solid, then its collider shrinks.
    rb->SetBodyType(ERigidbodyType2D::Dynamic);
    // Without gravity the ball stays in the border while its body type and radius change, so any
    // new log line would come from the change itself and not from movement.
    rb->SetGravityScale(0);
    FixedSteps();
    ball->GetComponent<hx::CircleCollider2D>()->SetRadius(0.4f);
    FixedSteps();
    EXPECT_EQ(log->log, (Log{"enter ball"}));
    rb->SetGravityScale(2.5f);
    // At 2.5 times gravity the ball falls about 12 units in one second, far out of the border,
    // which gives the single exit.
    engine.RunFor(1.0f);
    EXPECT_EQ(log->log, (Log{"enter ball", "exit ball"}));
}

TEST_F(TriggerCallbacks, ChildCollidersReportToTheBodyObjectToo) {
    auto* border = Box("border", {0, 0}, {10, 1}, 0, true);
    auto* holder = GameObject::Create("holder");
    holder->transform().SetPosition({0, 3});
    Body(holder, ERigidbodyType2D::Kinematic);
    auto* holderLog = holder->AddComponent<Recorder>();
    auto* child = Circle("child", {0, 3}, 0.4f, 0, true);
    // Reparenting keeps the world position, so the child sits at the holder's own origin and will
    // follow it.
    child->transform().SetParent(&holder->transform());
    auto* childLog = child->AddComponent<Recorder>();
    FixedSteps();
    // Only the holder is moved. Its child's collider is carried into the border, and both the
    // holder, which has the body but no collider, and the child must hear one enter.
    holder->transform().SetPosition({0, 0});
    FixedSteps();
    EXPECT_EQ(holderLog->log, (Log{"enter border"}));
    EXPECT_EQ(childLog->log, (Log{"enter border"}));
    (void)border;
}

class CollisionCallbacks : public PhysicsTest {};

TEST_F(CollisionCallbacks, FallingBodyLandsOnStaticBoxWithOneEnterAndContactData) {
    auto* ground = Box("ground", {0, 0}, {10, 1});
    auto* groundLog = ground->AddComponent<Recorder>();
    auto* ball = Circle("ball", {0, 3}, 0.5f);
    auto* rb = Body(ball, ERigidbodyType2D::Dynamic);
    auto* ballLog = ball->AddComponent<Recorder>();
    // A free fall of 0.3 s covers about 0.44 units, so the ball is still in the air; contact comes
    // after 2 units, at roughly 0.64 s.
    engine.RunFor(0.3f);
    EXPECT_LT(ball->transform().position().y, 3.0f);  // gravity pulled it down
    EXPECT_LT(rb->velocity().y, 0.0f);
    engine.RunFor(2.0f);
    EXPECT_EQ(ballLog->log, (Log{"hit ground"}));
    EXPECT_EQ(groundLog->log, (Log{"hit ball"}));
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);  // resting on the top face

    // The data is seen from the receiver: collider and rigidbody describe the other object,
    // otherCollider and otherRigidbody the receiver itself. The ground has no body, so rigidbody
    // is empty here.
    const hx::Collision2D& c = ballLog->lastCollision;
    EXPECT_EQ(c.collider->gameObject().name, "ground");
    EXPECT_EQ(c.otherCollider->gameObject().name, "ball");
    EXPECT_FALSE(c.rigidbody);
    EXPECT_EQ(c.otherRigidbody.Get(), rb);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the ground, seen from the falling ball, rises
    // The ground receives the same contact mirrored, with the normal pointing down from the ball.
    EXPECT_NEAR(groundLog->lastCollision.GetContact(0).normal.y, -1.0f, 1e-4f);
}

TEST_F(CollisionCallbacks, GravityScaleAndGravitySettingShapeTheFall) {
    auto* a = Circle("a", {0, 0}, 0.2f);
    Body(a, ERigidbodyType2D::Dynamic);
    auto* b = Circle("b", {5, 0}, 0.2f);
    Body(b, ERigidbodyType2D::Dynamic)->SetGravityScale(2.5f);
    engine.RunFor(1.0f);
    float ya = a->transform().position().y, yb = b->transform().position().y;
    // Free fall gives 0.5 * 9.81 * 1 = 4.905 units; the tolerance leaves room for the simulation's
    // discrete steps.
    EXPECT_NEAR(ya, -0.5f * 9.81f, 0.3f);
    // Both bodies fall through the same steps, so the stepping error largely cancels in the ratio
    // and a tighter bound holds.
    EXPECT_NEAR(yb / ya, 2.5f, 0.05f);

    Physics2D::SetGravity({0, 0});
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, 0}));
    // Created after gravity was switched off, this body starts at rest and has nothing to move it.
    // The falling a and b would still carry their speed.
    auto* c = Circle("c", {10, 0}, 0.2f);
    Body(c, ERigidbodyType2D::Dynamic);
    engine.RunFor(0.5f);
    EXPECT_FLOAT_EQ(c->transform().position().y, 0.0f);
}

}  // namespace

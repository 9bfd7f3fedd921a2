#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using hx::ERigidbodyType2D;
using physics_test::PhysicsTest;

// Writes "<own name> enters <other>" into a log shared by every receiver.
class SharedRecorder : public hx::Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(hx::Collider2D& other) override {
        log->push_back(gameObject().name + " enters " + other.gameObject().name);
    }
};

// A circle collider far larger than the plain one: allocators place objects of such different
// sizes in different areas, so its address says nothing about when it was made.
class LargeCircle : public hx::CircleCollider2D {
public:
    char padding[8192] = {};
};

class PhysicsEventOrder : public PhysicsTest {};

// The order of trigger callbacks follows the colliders' creation, never their addresses: one
// of the two creation orders below is against the address order.
TEST_F(PhysicsEventOrder, TriggerCallbacksGoToTheOlderColliderFirstWhateverItsAddress) {
    for (bool ballFirst : {true, false}) {
        SCOPED_TRACE(ballFirst ? "ball created first" : "border created first");
        std::vector<std::string> log;
        const float x = ballFirst ? 0.0f : 20.0f;
        hx::GameObject* ball = nullptr;
        hx::GameObject* border = nullptr;
        for (int i = 0; i < 2; ++i) {
            if ((i == 0) == ballFirst) {
                ball = Circle("ball", {x, 3}, 0.4f, 0, true);
                Body(ball, ERigidbodyType2D::Kinematic);
                ball->AddComponent<SharedRecorder>()->log = &log;
            } else {
                border = hx::GameObject::Create("border");
                border->transform().SetPosition({x, 0});
                auto* large = border->AddComponent<LargeCircle>();
                large->SetRadius(1);
                large->SetIsTrigger(true);
                border->AddComponent<SharedRecorder>()->log = &log;
            }
        }
        FixedSteps();
        ball->transform().SetPosition({x, 0.2f});
        FixedSteps();
        const std::vector<std::string> expected =
            ballFirst ? std::vector<std::string>{"ball enters border", "border enters ball"}
                      : std::vector<std::string>{"border enters ball", "ball enters border"};
        EXPECT_EQ(log, expected);
        hx::GameObject::Destroy(ball);
        hx::GameObject::Destroy(border);
        FixedSteps();
    }
}

// Many pairs entered in one step report in the order their colliders were made.
TEST_F(PhysicsEventOrder, PairsEnteredInOneStepReportInCreationOrder) {
    std::vector<std::string> log;
    std::vector<hx::GameObject*> balls;
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i) * 3.0f;
        // Alternate the sizes so addresses jump between allocator areas.
        hx::GameObject* trigger = hx::GameObject::Create("t" + std::to_string(i));
        trigger->transform().SetPosition({x, 0});
        if (i % 2) {
            auto* large = trigger->AddComponent<LargeCircle>();
            large->SetRadius(0.5f);
            large->SetIsTrigger(true);
        } else {
            auto* circle = trigger->AddComponent<hx::CircleCollider2D>();
            circle->SetRadius(0.5f);
            circle->SetIsTrigger(true);
        }
        trigger->AddComponent<SharedRecorder>()->log = &log;
        hx::GameObject* ball = Circle("b" + std::to_string(i), {x, 5}, 0.4f, 0, true);
        Body(ball, ERigidbodyType2D::Kinematic);
        balls.push_back(ball);
    }
    FixedSteps();
    for (auto* b : balls) b->transform().SetPosition({b->transform().position().x, 0});
    FixedSteps();
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back("t" + std::to_string(i) + " enters b" + std::to_string(i));
    EXPECT_EQ(log, expected);
}

}  // namespace

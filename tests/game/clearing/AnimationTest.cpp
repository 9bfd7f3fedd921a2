/*
 * Steps a real engine through timed movement and compares positions, flags and pool counts on the
 * way and at the end. One component moves and turns transforms with pooled tasks, the other
 * displaces the balls around a landing ball and brings them back. The fixture puts both on the
 * shared root object and runs one frame before any test looks at the pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ClearingFixture.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/clearing/WaveEffectProcessor.h"

namespace {

using hexpop::GroupAnimationManager;

class AnimationTest : public clearing_test::ClearingTest {
protected:
    void SetUp() override {
        ClearingTest::SetUp();
        group = root->AddComponent<GroupAnimationManager>();
        wave = root->AddComponent<hexpop::WaveEffectProcessor>();
        engine->Step(1);  // Start fills the pool
    }
    GroupAnimationManager* group = nullptr;
    hexpop::WaveEffectProcessor* wave = nullptr;
};

TEST_F(AnimationTest, TasksMoveTurnAndCallBackFromAPoolOfAHundred) {
    ASSERT_TRUE(group->animationPool);
    EXPECT_EQ(group->animationPool->available(), 100u);
    auto* icon = hx::GameObject::Create("Icon");
    auto* quiet = hx::GameObject::Create("Quiet");
    int calls = 0;
    group->Animate(icon->transform(), 0.5f, {4, 2, 9}, 350, false, [&] { ++calls; });
    // The task flagged true also takes an entry from the pool, which is why 98 are left, although
    // such a task alone does not make AnyAnimation true.
    group->Animate(quiet->transform(), 0.5f, {1, 1, 0}, 0, true);
    EXPECT_TRUE(group->AnyAnimation());
    EXPECT_EQ(group->animationPool->available(), 98u);
    engine->RunFor(0.25f);
    // Half of the 0.5 seconds has passed, so x is halfway from 0 to 4. The tolerance allows for
    // the frame steps.
    EXPECT_NEAR(icon->transform().localPosition().x, 2, 0.15f);
    // The target has z 9, yet the object keeps its own depth: only x and y are animated.
    EXPECT_EQ(icon->transform().localPosition().z, 0);
    // 0 → 350 turns the short way: through -5, not through 175.
    EXPECT_NEAR(hx::Mathf::DeltaAngle(0, icon->transform().rotation()), -5, 1);
    // The total of 0.55 seconds is past the end of both tasks, so both must be back in the pool
    // and the callback must have run exactly once.
    engine->RunFor(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(group->AnyAnimation());
    EXPECT_TRUE(group->activeTasks.empty());
    EXPECT_EQ(group->animationPool->available(), 100u);
    EXPECT_NEAR(icon->transform().localPosition().x, 4, 1e-4f);
}

TEST_F(AnimationTest, OnlyTasksThatAreNotFinishedInstantlyCount) {
    auto* go = hx::GameObject::Create("Icon");
    group->Animate(go->transform(), 1, {1, 0, 0}, 0, true);
    EXPECT_FALSE(group->AnyAnimation());
    // More tasks than the pool holds are made on demand.
    for (int i = 0; i < 120; ++i) group->Animate(go->transform(), 0.1f, {}, 0, true);
    // The run outlasts the longest task of one second. With 1 + 120 tasks started, at least 121 in
    // the pool shows that the extra ones are kept after use.
    engine->RunFor(1.1f);
    EXPECT_GE(group->animationPool->available(), 121u);
}

TEST_F(AnimationTest, LandingWavePushesTheRingsOutwardsAndBack) {
    Build("group3");
    hexpop::Ball* landed = At(2, 1);
    hexpop::Ball* ring1 = At(1, 1);
    // The displacement is measured on the ball's first child, relative to the ball.
    hx::Transform* visual = ring1->transform().GetChild(0);
    ASSERT_NE(visual, nullptr);
    wave->AnimateWaveEffect(landed, landed->transform().position(), 3, 0.2f, 0.1f, 0.01f, 0);
    EXPECT_TRUE(ring1->HasFlag(hexpop::EBallFlags::Animating));
    float farthest = 0;
    // The largest offset lies somewhere between start and end, so each of the 30 frames is
    // sampled. Checking only the last frame would see a ball at rest.
    for (int i = 0; i < 30; ++i) {
        engine->Step(1);
        hx::Vec3 p = visual->localPosition();
        farthest = std::max(farthest, p.Magnitude());
        // Close to rest the direction means nothing, so it is checked only beyond 0.01. This ball
        // is one column left of the landing ball, hence a negative x.
        if (p.Magnitude() > 0.01f) {
            EXPECT_LT(p.x, 0.01f);  // away from the landing ball
        }
    }
    EXPECT_NEAR(farthest, 0.2f, 0.02f);
    EXPECT_NEAR(visual->localPosition().Magnitude(), 0, 1e-4f);
    EXPECT_FALSE(ring1->HasFlag(hexpop::EBallFlags::Animating));
    // The second ring has sprung back as well.
    hx::Transform* far = At(0, 1)->transform().GetChild(0);
    EXPECT_NEAR(far->localPosition().Magnitude(), 0, 1e-4f);
}

}  // namespace

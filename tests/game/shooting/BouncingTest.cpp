/*
 * Drives a BouncingManager by hand on a field with no balls in its grid. One test follows the
 * creatures from their entry through hovering to the pool and back; the other feeds collisions
 * straight into a creature. The fixture gives the manager a plain object as its camera and records
 * the scores that reach the grid.
 */
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "engine/physics/Collision2D.h"
#include "game/shooting/Bouncing.h"
#include "game/shooting/BouncingManager.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Bouncing;
using hexpop::BouncingManager;

class BouncingTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        grid = &NewGrid(MakeLevel(10, {{}, {}}));
        // Checking combo here covers each score handed out, so the tests compare amounts only.
        grid->addScore = [this](int s, hx::Vec3, bool combo) {
            scores.push_back(s);
            EXPECT_TRUE(combo);
        };
        camera = hx::GameObject::Create("GameCamera");
        manager = hx::GameObject::Create("Bouncings")->AddComponent<BouncingManager>();
        manager->cameraTransform = [this] { return &camera->transform(); };
    }
    hexpop::LevelGridManager* grid = nullptr;
    hx::GameObject* camera = nullptr;
    BouncingManager* manager = nullptr;
    std::vector<int> scores;
};

TEST_F(BouncingTest, CreaturesComeOnePerClearingShotUpToTheLimitAndLeaveOnMisses) {
    for (int i = 0; i < 6; ++i) manager->AddBouncing();
    ASSERT_EQ(manager->bouncings.size(), 4u);  // GameplaySettings.bouncingCount
    // No frame has run yet, so these are the start places, and x can be compared exactly with 10
    // units left or right of the camera.
    for (auto& b : manager->bouncings) {
        EXPECT_EQ(b->transform().parent(), &camera->transform());
        hx::Vec3 p = b->transform().localPosition();
        EXPECT_EQ(std::fabs(p.x), 10.0f);
        EXPECT_GE(p.y, -6.0f);
        EXPECT_LE(p.y, -3.0f);
    }
    engine->RunFor(1.1f);
    for (auto& b : manager->bouncings) {
        EXPECT_TRUE(b->starAnim);  // arrived and hovering
        EXPECT_LE(std::fabs(b->transform().localPosition().x), 2.5f);
    }
    Bouncing* gone = nullptr;
    std::vector<Bouncing*> before;
    for (auto& b : manager->bouncings) before.push_back(b.Get());
    manager->RemoveBouncing();
    ASSERT_EQ(manager->bouncings.size(), 3u);
    // The test doesn't fix which creature leaves: it is the one in the old list that the new list
    // lacks.
    for (Bouncing* b : before) {
        bool kept = false;
        for (auto& k : manager->bouncings) kept = kept || k.Get() == b;
        if (!kept) gone = b;
    }
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->starAnim);
    engine->RunFor(2.1f);
    EXPECT_FALSE(gone->gameObject().activeSelf());  // flew off and went back to its pool
    EXPECT_NEAR(std::fabs(gone->transform().localPosition().x), 10.0f, 0.01f);
    manager->AddBouncing();
    EXPECT_EQ(manager->bouncings.size(), 4u);
    EXPECT_EQ(manager->bouncings.back().Get(), gone);  // the pooled creature again
    // Six calls for four creatures: the last two meet an empty list and must do nothing.
    for (int i = 0; i < 6; ++i) manager->RemoveBouncing();
    EXPECT_TRUE(manager->bouncings.empty());
}

TEST_F(BouncingTest, ACreatureScoresAtMostOncePerCooldownAndRaisesTheBallsMultiplier) {
    manager->AddBouncing();
    Bouncing* b = manager->bouncings[0].Get();
    hexpop::Ball* ball = hexpop::PoolObject::GetPool("Ball 0")->GetComponent<hexpop::Ball>();
    hx::Collision2D hit;
    hit.gameObject = &ball->gameObject();
    engine->Step(1);
    b->OnCollisionEnter2D(hit);
    EXPECT_EQ(ball->scoreMultiplier, 2);
    EXPECT_EQ(scores, std::vector<int>{20});
    engine->RunFor(0.1f);
    b->OnCollisionEnter2D(hit);  // within 0.3 s: no score
    EXPECT_EQ(ball->scoreMultiplier, 2);
    EXPECT_EQ(scores.size(), 1u);
    // Now 0.35 s after the scoring hit but only 0.25 s after the ignored one, so an ignored hit
    // must not restart the cooldown. The multiplier goes from 2 to 3 and the score is 10 × 3 = 30.
    engine->RunFor(0.25f);
    b->OnCollisionEnter2D(hit);
    EXPECT_EQ(ball->scoreMultiplier, 3);
    EXPECT_EQ(scores, (std::vector<int>{20, 30}));
    // Only balls count.
    hx::Collision2D other;
    other.gameObject = objects.leftWall;
    // Outlasts the cooldown, so the wall can only be refused for not being a ball.
    engine->RunFor(0.5f);
    b->OnCollisionEnter2D(other);
    EXPECT_EQ(scores.size(), 2u);
}

}  // namespace

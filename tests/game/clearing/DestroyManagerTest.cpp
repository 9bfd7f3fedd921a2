/*
 * Follows balls from the ToDestroy event through DestroyManager's coroutine to the ItemDestroyed
 * and BallsDestroyed events. The manager must exist before the balls are delivered, because it
 * learns of them from the event. A test then runs the sequence on a host component and checks the
 * order, the timing, the score and the flags left behind. The cases cover duplicates, balls
 * already on their way out, a cover that holds, and the delayed callback of DestroyComponent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ClearingFixture.h"
#include "game/clearing/DestroyManager.h"
#include "game/clearing/MatchingManager.h"
#include "game/shooting/Cover.h"

namespace {

using hexpop::Ball;
using hexpop::DestroyManager;
using hexpop::EBallFlags;
using hexpop::Vec2Int;

// Runs the sequence, as the level manager's component does.
class Host : public hx::Component {};

// A cover that survives every hit.
class ToughCover : public hexpop::Cover {
public:
    bool DestroyItem(const hexpop::BallDestructionOptions&) override { return false; }
};

class DestroyTest : public clearing_test::ClearingTest {
protected:
    // The base set-up comes first, since it makes the engine in which the host object is created.
    void SetUp() override {
        ClearingTest::SetUp();
        host = hx::GameObject::Create("LevelManager")->AddComponent<Host>();
    }
    // Goes through the event bus and not through a method of the manager, so it reaches only
    // managers created earlier.
    void Deliver(std::vector<Ball*> balls) {
        hexpop::EventManager::Get<hexpop::EGameEvent::ToDestroy>().Invoke(balls);
    }
    // Runs the sequence to its end; false when it does not end within five seconds.
    bool RunSequence(DestroyManager& manager, Ball* shot) {
        // The coroutine belongs to the host and advances with the engine's frames, so the handle
        // is polled while RunUntil steps.
        auto handle = host->StartCoroutine(manager.DestroyBalls(shot, *host));
        return RunUntil([&] { return !handle.IsRunning(); }, 5);
    }
    std::vector<Vec2Int> DestroyedSlots() const {
        std::vector<Vec2Int> out;
        for (auto& d : destroyed) out.push_back(d.slot);
        return out;
    }

    Host* host = nullptr;
};

TEST_F(DestroyTest, GroupOfThreeGoesNearestFirstThenBallsDestroyedCountsIt) {
    auto& grid = Build("group3");
    Ball* shot = At(2, 1);
    std::vector<Ball*> three{At(0, 1), At(1, 1), At(2, 1)};
    DestroyManager manager;
    Deliver(three);  // farthest first on purpose
    ASSERT_TRUE(manager.AnyToDestroy());
    EXPECT_FALSE(manager.AnyExplosiveToDestroy());
    for (Ball* b : three) EXPECT_TRUE(b->HasFlag(EBallFlags::IgnoreRaycast));

    ASSERT_TRUE(RunSequence(manager, shot));
    EXPECT_EQ(DestroyedSlots(), (std::vector<Vec2Int>{{2, 1}, {1, 1}, {0, 1}}));
    ASSERT_EQ(destroyed.size(), 3u);
    const float frame = 1.0f / 60;
    // A gap of 0.05 seconds is 3 frames at 60 a second. A ball can go only on a frame, hence the
    // tolerance of one frame.
    for (size_t i = 1; i < destroyed.size(); ++i)
        EXPECT_NEAR(destroyed[i].time - destroyed[i - 1].time, 0.05f, frame + 1e-4f) << i;
    EXPECT_EQ(ballsDestroyed, std::vector<int>{3});
    // Announced only once the last ball has shrunk away into its pool.
    EXPECT_GE(ballsDestroyedAt[0] - destroyed.back().time, 0.2f - frame);
    // The balls return to a pool and are not deleted, so the pointers can still be read. Their
    // flags must be cleared, or the next use of a ball would start with old marks.
    for (Ball* b : three) {
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_EQ(b->Flags(), EBallFlags::None);
    }
    for (int c = 0; c < 4; ++c) EXPECT_EQ(hexpop::LevelUtils::GetBall(grid.balls, c, 1), nullptr);
    EXPECT_FALSE(manager.AnyToDestroy());
    // Three balls of score 10, no multiplier, combo factor 1.
    EXPECT_EQ(score->GetScore(), 30);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(DestroyTest, TheSameBallDeliveredByMatchAndTouchIsDestroyedOnce) {
    Build("group3");
    Ball* shot = At(2, 1);
    DestroyManager manager;
    hexpop::MatchingManager matching(3);
    ASSERT_EQ(matching.CheckMatch(*shot), 3);
    Deliver({At(1, 1)});
    // CheckMatch raised the three matched balls on the same event, and the middle one came once
    // more: 3 + 1 = 4 entries for three balls.
    EXPECT_EQ(manager.ballsToDestroy.size(), 4u);
    ASSERT_TRUE(RunSequence(manager, shot));
    EXPECT_EQ(destroyed.size(), 3u);
    // The duplicate is neither announced nor scored: three balls of 10 make 30.
    EXPECT_EQ(ballsDestroyed, std::vector<int>{3});
    EXPECT_EQ(score->GetScore(), 30);
}

TEST_F(DestroyTest, ABallAlreadyBeingDestroyedIsNotDestroyedAgain) {
    Build("group3");
    Ball* ball = At(0, 1);
    // The first call starts the destruction and scores 10. While the Destroying flag is set, a
    // second call returns false, raises no event and adds nothing.
    EXPECT_TRUE(ball->DestroyBall());
    EXPECT_TRUE(ball->HasFlag(EBallFlags::Destroying));
    EXPECT_FALSE(ball->DestroyBall());
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(score->GetScore(), 10);
    // Also when a sequence is handed the ball while it shrinks.
    DestroyManager manager;
    Deliver({ball});
    ASSERT_TRUE(RunSequence(manager, At(2, 1)));
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(score->GetScore(), 10);
}

TEST_F(DestroyTest, ABallWhoseCoverSurvivesStaysAndIsNotWaitedFor) {
    auto& grid = Build("group3");
    Ball* covered = At(1, 1);
    covered->cover = hx::GameObject::Create("Cover")->AddComponent<ToughCover>();
    DestroyManager manager;
    Deliver({At(0, 1), covered, At(2, 1)});
    ASSERT_TRUE(RunSequence(manager, At(2, 1)));
    EXPECT_EQ(DestroyedSlots(), (std::vector<Vec2Int>{{2, 1}, {0, 1}}));
    // The announced count includes the covered ball, although only two balls were destroyed.
    EXPECT_EQ(ballsDestroyed, std::vector<int>{3});
    EXPECT_EQ(hexpop::LevelUtils::GetBall(grid.balls, 1, 1), covered);
    // The survivor loses its mark, so it stays in the grid as an ordinary ball.
    EXPECT_FALSE(covered->HasFlag(EBallFlags::MarkedForDestroy));
    EXPECT_TRUE(covered->gameObject().activeSelf());
}

TEST_F(DestroyTest, ABallTakenOutOfPlayBeforeItsTurnDoesNotHoldTheSequence) {
    Build("group3");
    DestroyManager manager;
    Ball* gone = At(0, 1);
    Deliver({gone, At(1, 1)});
    gone->gameObject().SetActive(false);  // caught elsewhere, not yet back in its pool
    ASSERT_TRUE(RunSequence(manager, At(2, 1)));
    // Only the ball at (1, 1) is reported. The inactive one is passed over and its mark is
    // removed, and the sequence still ends.
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_FALSE(gone->HasFlag(EBallFlags::MarkedForDestroy));
}

TEST_F(DestroyTest, DestroyComponentRemovesItNowAndCallsBackInRealTime) {
    auto* go = hx::GameObject::Create("Flight");
    auto* c = go->AddComponent<Host>();
    bool called = false;
    // With a scale of 0 game time doesn't advance, so a callback that waited on game time would
    // never come.
    engine->time().timeScale = 0;  // the game clock stands still
    DestroyManager::DestroyComponent(c, [&] { called = true; });
    // The component is disabled at once, gone after the next frame, and the callback follows
    // later, within 12 further frames.
    EXPECT_FALSE(c->enabled());
    engine->Step(1);
    EXPECT_EQ(go->GetComponent<Host>(), nullptr);
    EXPECT_FALSE(called);
    EXPECT_TRUE(RunUntil([&] { return called; }, 0.2f));
}

}  // namespace

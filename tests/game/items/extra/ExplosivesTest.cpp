/*
 * Sets off bombs, power-ups and rocket bombs and checks which balls they destroy, when and in what
 * order. The fixture adds two records to the log of destroyed items: the sounds played and the
 * times at which a check for separated balls is requested. Explosions work in timed steps after
 * the ball that started them is gone, so tests run frames first and then compare logged times,
 * mostly relative to that ball's own entry. Reuse from the pool is tested as well, because a
 * delayed step or a rocket can outlast the use it began in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../ItemsFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/extra/BombPowerup.h"
#include "game/items/extra/DirectBomb.h"
#include "game/items/extra/Rocket.h"
#include "game/shooting/BallContainerBase.h"
#include "game/shooting/BallSound.h"

namespace {

using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::Vec2Int;
using items_test::ItemsTest;

// Length of one frame in seconds. Timing checks allow 1.5 frames, about 0.025 s, because events
// can only happen on frame boundaries.
constexpr float kFrame = 1.0f / 60;

class ExplosivesTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        auto& players = hexpop::BallSoundPlayers::Get();
        // Both players write to one list, so a test can count a clip without knowing which of the
        // two played it.
        players.playSound = [this](const std::string& clip) { sounds.push_back(clip); };
        players.playLimitSound = [this](const std::string& clip) { sounds.push_back(clip); };
        hexpop::EventManager::Get<hexpop::EGameEvent::CheckSeparatedBalls>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 2), [this] { checks.push_back(hx::Time::time()); });
    }
    // Effects of a template played so far (active or back in their pool).
    int Made(const std::string& templ) {
        int n = 0;
        // Passing true includes inactive systems, since a finished effect waits in its pool. This
        // counts objects, not plays: one that is used twice adds 1.
        for (auto* p : hx::FindObjectsOfType<hx::ParticleSystem>(true))
            n += p->gameObject().name == templ;
        return n;
    }
    // Gives the first entry that matches both slot and name, or null. The pointer leads into the
    // log itself, so read it before running more frames.
    const items_test::Destroyed* DestroyedAt(Vec2Int slot, const std::string& name) {
        for (auto& d : destroyed)
            if (d.slot == slot && d.name == name) return &d;
        return nullptr;
    }
    std::vector<std::string> sounds;
    std::vector<float> checks;
};

// The six slots around (2, 2), an even row.
const Vec2Int kRing[] = {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 2}};

TEST_F(ExplosivesTest, ABombDestroysItsSixNeighboursOneEveryStepWithItsBubbleAndNoSoundOfTheirs) {
    Start(ItemLevel({"1 1 1 1 1", "1 1 2 2 1 1", "1 2 . 2 1", "1 1 2 2 1 1", "1 1 1 1 1"}));
    Ball* bomb = Land("Bomb", {2, 2}, At(2, 1));
    Seconds(1.5f);
    const auto* gone = DestroyedAt({2, 2}, "Bomb");
    ASSERT_TRUE(gone);
    std::vector<float> times;
    for (Vec2Int slot : kRing) {
        const auto* d = DestroyedAt(slot, "Ball 2");
        ASSERT_TRUE(d) << slot.x << "," << slot.y;
        EXPECT_EQ(d->by, bomb);
        // Measured from the bomb's own destruction, which keeps the landing time out of the
        // comparison.
        times.push_back(d->time - gone->time);
    }
    // Sorting makes the test independent of which neighbour goes first. The six delays should then
    // be 0.1, 0.15, 0.2, 0.25, 0.3 and 0.35 s.
    std::sort(times.begin(), times.end());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 0.1f + 0.05f * static_cast<float>(i), 1.5f * kFrame) << i;
    // The bubble effect for each, none of their own pops; the bomb's fuse once.
    EXPECT_EQ(Made("FX/Bubble"), 6);
    EXPECT_EQ(Made("FX/Pop 2"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ball_pop_1"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ball_pop_2"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bomb_activate"), 1);
    // The rest of the field stays.
    EXPECT_TRUE(At(0, 2) && At(0, 2)->HasFlag(EBallFlags::Pinned));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ExplosivesTest, ABombWithNothingToDestroyStillRipplesAndAsksForTheFieldToBeChecked) {
    Start(ItemLevel({"U U U U U", "U U U U U U", "U U . U U", "U U U U U U"}));
    Land("Bomb", {2, 2}, At(2, 1));
    // Short enough to catch the ripple while it is still moving the stones.
    Seconds(0.05f);
    // The ripple runs through the stones around it.
    EXPECT_TRUE(At(1, 2)->HasFlag(EBallFlags::Animating));
    Seconds(1);
    const auto* gone = DestroyedAt({2, 2}, "Bomb");
    ASSERT_TRUE(gone);
    ASSERT_FALSE(checks.empty());
    // The request comes 0.1 s after the bomb goes, even though no ball was picked.
    EXPECT_NEAR(checks.front() - gone->time, 0.1f, 1.5f * kFrame);
    // The single entry is the bomb itself; the stones survive.
    EXPECT_EQ(destroyed.size(), 1u);
}

// A ball picked by a bomb that goes meanwhile (and is used again elsewhere) is left alone.
TEST_F(ExplosivesTest, ABombStepSparesABallThatLeftTheFieldBeforeItsTurn) {
    Start(ItemLevel({"1 1 1 1 1", "1 1 2 2 1 1", "1 2 . 2 1", "1 1 2 2 1 1", "1 1 1 1 1"}));
    Land("Bomb", {2, 2}, At(2, 1));
    Ball* taken = nullptr;
    // Steps one frame at a time to stop as soon as the bomb is gone. Its neighbours start to go
    // 0.1 s later, so the ball in (1, 2) is picked but not yet destroyed.
    for (int i = 0; i < 10 && !taken; ++i) {
        engine->Step(1);
        if (DestroyedAt({2, 2}, "Bomb")) taken = At(1, 2);
    }
    ASSERT_TRUE(taken);
    // Back to its pool and out again, into a launcher now.
    hexpop::LevelGridManager::Current()->RemoveBall(taken);
    // The ball leaves the grid before it returns to the pool, so that no slot still refers to it
    // when it is taken out again.
    taken->DisableAndReturnToPool();
    Ball* reused = Take("Ball 2");
    ASSERT_EQ(reused, taken);
    Seconds(1);
    // The bomb's delayed step still runs during that second, and must notice that this object is
    // no longer the ball it picked.
    EXPECT_FALSE(reused->HasFlag(EBallFlags::Destroying));
    EXPECT_TRUE(reused->gameObject().activeSelf());
    EXPECT_FALSE(DestroyedAt({1, 2}, "Ball 2"));
}

TEST_F(ExplosivesTest, APowerUpTakesItsFirstRingBeforeItsSecondAndLeavesMarkedBalls) {
    // Ring 1 of (2, 2) holds colour 2, ring 2 colour 3; one ring-2 ball is already marked.
    Start(ItemLevel({"3 3 3 3 3", "3 3 2 2 3 3", "3 2 . 2 3", "3 3 2 2 3 3", "3 3 3 3 3"}));
    Ball* marked = At(0, 2);
    marked->AddFlag(EBallFlags::MarkedForDestroy);
    const int before = moves->moves;
    Ball* powerup = Take("BombPowerup");
    // The launch event is raised by hand in place of a real shot, which allows the move count to
    // be checked on its own.
    hexpop::BallContainerBase::OnBallLaunched().Invoke(powerup);
    EXPECT_EQ(moves->moves, before) << "the power ball's shot costs no move";
    // The slot must be set before BallStopped is raised, as the explosion spreads from there.
    powerup->SetPosition({2, 2});
    hexpop::EventManager::Get<hexpop::EGameEvent::BallStopped>().Invoke({powerup, At(2, 1)});
    Seconds(2.5f);
    // The starting values lose to any real time, so the first ball of each ring replaces them.
    float lastFirst = 0, firstSecond = 1e9f;
    int ring1 = 0, ring2 = 0;
    for (auto& d : destroyed) {
        // Only balls destroyed by the power-up count, and rfind with position 0 tests whether the
        // name starts with "Ball ", which leaves out the power-up itself.
        if (d.by != powerup || d.name.rfind("Ball ", 0) != 0) continue;
        if (d.name == "Ball 2") {
            ++ring1;
            lastFirst = std::max(lastFirst, d.time);
        } else {
            ++ring2;
            firstSecond = std::min(firstSecond, d.time);
        }
    }
    EXPECT_EQ(ring1, 6);
    EXPECT_GE(ring2, 8);
    // The latest ball of ring 1 must go before the earliest of ring 2, so the rings may not
    // overlap in time.
    EXPECT_LT(lastFirst, firstSecond);
    EXPECT_FALSE(DestroyedAt({0, 2}, "Ball 3")) << "a ball another explosion has marked";
    EXPECT_FALSE(checks.empty());
}

TEST_F(ExplosivesTest, ARocketBombClearsItsRowAndAnExtraScoreOnTheLineSetsTheMultiplier) {
    // The bomb stands in column 2 of row 1 and the extra score in column 4, so one of the rockets
    // has to cross it.
    Start(ItemLevel({"1 1 1 1 1", "2 2 H 2 2+s 2", "1 1 1 1 1", "3 3 3 3 3 3"}));
    auto* bomb = dynamic_cast<hexpop::DirectBomb*>(At(2, 1));
    ASSERT_TRUE(bomb);
    ASSERT_EQ(bomb->rockets.size(), 2u);
    bomb->DestroyBall();
    EXPECT_TRUE(hexpop::Rocket::AnyFlying());
    // The flight lasts 1.5 s; contacts take effect 0.1 s after they are made.
    bool multiplied = false;
    for (int f = 0; f < 120; ++f) {
        engine->Step(1);
        // Looked at after each frame and kept once seen, because a multiplier may leave the queue
        // again before the flight ends.
        for (int m : score->multiplierQueue) multiplied |= m == 3;
    }
    EXPECT_TRUE(multiplied);
    // All columns of the row except 2, where the bomb itself was.
    for (int c : {0, 1, 3, 4, 5}) EXPECT_TRUE(DestroyedAt({c, 1}, "Ball 2")) << c;
    // Nothing off its line.
    for (auto& d : destroyed) EXPECT_NE(d.name, "Ball 1");
    EXPECT_FALSE(hexpop::Rocket::AnyFlying());
    // The rockets went back into the bomb for its next use.
    for (auto& r : bomb->rockets) EXPECT_TRUE(r->transform().IsChildOf(&bomb->transform()));
}

// A direct bomb used again flies its rockets their whole time, from the bomb.
TEST_F(ExplosivesTest, AReusedRocketBombFliesItsRocketsTheirFullTimeFromWhereItIs) {
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2", ". . . . .", ". . . . . ."}));
    auto* bomb = dynamic_cast<hexpop::DirectBomb*>(Take("Rocket Vertical"));
    ASSERT_TRUE(bomb);
    bomb->SetPosition({2, 2});
    bomb->DestroyBall();
    Seconds(2.5f);
    ASSERT_FALSE(bomb->gameObject().activeSelf());
    auto* again = dynamic_cast<hexpop::DirectBomb*>(Take("Rocket Vertical"));
    ASSERT_EQ(again, bomb);
    // A different slot from the first use, so rockets left behind at the old place would fail the
    // distance check below.
    again->SetPosition({1, 3});
    for (auto& r : again->rockets) {
        // The flight timer must be full again, not at whatever the first flight left.
        EXPECT_FLOAT_EQ(r->timeToDestroy, hexpop::Rocket::kFlightSeconds);
        EXPECT_LT(hx::Vec2::Distance(r->transform().position(), again->transform().position()),
                  0.5f);
    }
    again->DestroyBall();
    Seconds(1.0f);
    // After 1.0 s of a 1.5 s flight the rockets must still be moving; at 1.7 s they must have
    // finished. A shortened second flight would fail here.
    EXPECT_TRUE(hexpop::Rocket::AnyFlying());
    Seconds(0.7f);
    EXPECT_FALSE(hexpop::Rocket::AnyFlying());
}

}  // namespace

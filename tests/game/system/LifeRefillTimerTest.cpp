/*
 * Checks how lives come back with time, both for time spent away from the game and for time spent
 * playing. Start stores a last-seen time and a refill progress, then creates the time manager and
 * the timer, which turn the two into lives and a new count. The clock is fixed, so the time away
 * is exact, while the playing time comes from stepping the engine. The last tests cover storing
 * the progress on disabling and the set-up done by the game manager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/system/GameClock.h"
#include "game/system/GameManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"
#include "tests/support/QuietEngine.h"

namespace {

using hexpop::GameClock;
using hexpop::LifeRefillTimer;
namespace Keys = hexpop::StoredKeys;
using namespace std::chrono_literals;

// In seconds: 15 * 60 = 900.
constexpr int kInterval = 15 * 60;

// A game that was left `away` ago with lives and refill progress stored, started again: the
// time manager (on the device clock) and the refill timer with five lives at most and a
// life every 15 minutes.
class LifeRefillTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        // A fixed clock makes "now minus away" come out the same however long the test itself
        // runs.
        GameClock::SetNow([] { return Now(); });
    }
    void TearDown() override { engine.reset(); }

    static GameClock::TimePoint Now() {
        return *GameClock::ParseRoundTrip("2024-06-01T12:00:00.0000000Z");
    }

    // Both preferences are written before the components exist, so the timer finds them when it
    // starts. World time is switched off before the time manager is added, which leaves it on the
    // device clock. The two steps at the end are enough for the timer to report itself started.
    void Start(int lives, std::chrono::seconds away, float storedProgress = 0) {
        auto& prefs = engine->prefs();
        prefs.SetString(Keys::LastDisabledTime, GameClock::FormatRoundTripLocal(Now() - away));
        prefs.SetFloat(Keys::ElapsedTime, storedProgress);
        hexpop::TimeManager::SetWorldTimeEnabled(false);
        auto* go = hx::GameObject::Create("GameManager");
        go->AddComponent<hexpop::TimeManager>();
        timer = go->AddComponent<LifeRefillTimer>();
        life = hexpop::ResourceStore::Get().Life();
        life->Set(lives);
        timer->Init(5, kInterval, life);
        engine->Step(2);
    }

    std::unique_ptr<hx::Engine> engine;
    LifeRefillTimer* timer = nullptr;
    std::shared_ptr<hexpop::Life> life;
};

// The sum of stored progress and time away is cut into intervals of 900 seconds. 31 minutes are
// 1860 seconds, two lives with 60 seconds dropped; 850 stored plus 60 away are 910, one life with
// 10 dropped. With full lives nothing is cut, so 44 minutes stay as 2640.
TEST_F(LifeRefillTest, TheTimeAwayRefillsWholeIntervalsUpToTheMaximumAndTheCountStartsAgain) {
    struct Case {
        const char* what;
        int lives;
        std::chrono::seconds away;
        float stored;
        int livesAfter;
        float progressAfter;  // seconds counted toward the next life
    } cases[] = {
        {"two missing, 31 minutes away: both back", 3, 31min, 0, 5, 0},
        {"one missing, 44 minutes away: one back, the rest dropped", 4, 44min, 0, 5, 0},
        {"the stored progress and the time away add up", 3, 1min, 850, 4, 0},
        {"less than an interval: counted, no life yet", 3, 5min, 0, 3, 300},
        {"a clock set back takes no progress away", 3, -1h, 600, 3, 600},
        {"full lives: the time away waits for a life to be lost", 5, 44min, 0, 5, 2640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs its own engine, because lives and preferences would otherwise carry
        // over. The state of the last case is used again after the loop.
        TearDown();
        SetUp();
        Start(c.lives, c.away, c.stored);
        ASSERT_TRUE(timer->isStarted());
        EXPECT_EQ(life->Resource, c.livesAfter);
        // The tolerance leaves room for the frames stepped in Start, which count as playing time.
        EXPECT_NEAR(timer->ElapsedTime(), c.progressAfter, 0.2);
    }
    // With the 44 minutes counted and the lives full, a lost life comes back at once.
    life->Consume(1);
    engine->Step(1);
    EXPECT_EQ(life->Resource, 5);
    // Of the 2640 seconds one life takes 900, and the other 1740 are dropped, not kept for a later
    // life.
    EXPECT_NEAR(timer->ElapsedTime(), 0, 0.1);
}

TEST_F(LifeRefillTest, PlayingCountsTowardTheNextLifeAndTellsTheTimeLeft) {
    // The count begins at 890 of 900 seconds, so a life is due after ten seconds of play: five
    // seconds in, about five are left.
    Start(4, 0s, kInterval - 10);
    std::vector<float> left;
    LifeRefillTimer::OnUpdateTime().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                              [&](float s) { left.push_back(s); });
    engine->RunFor(5);
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR(left.back(), 5, 0.2);
    EXPECT_EQ(life->Resource, 4);
    // The extra half second carries the count past 900 even if the frames do not add up exactly.
    engine->RunFor(5.5f);
    EXPECT_EQ(life->Resource, 5);
    // Full: the count stands still.
    const double before = timer->ElapsedTime();
    engine->RunFor(3);
    EXPECT_EQ(timer->ElapsedTime(), before);
}

TEST_F(LifeRefillTest, LeavingStoresTheProgressAndALeaveBeforeTheTimeIsKnownKeepsTheStoredOne) {
    Start(3, 0s, 100);
    engine->RunFor(2);
    timer->SetEnabled(false);
    // The 100 stored seconds plus two of play. The fallback of -1 would show that nothing had been
    // stored.
    EXPECT_NEAR(engine->prefs().GetFloat(Keys::ElapsedTime, -1), 102, 0.2);

    // A timer that never learnt the time (the time manager has not answered) keeps what was
    // stored.
    TearDown();
    SetUp();
    engine->prefs().SetFloat(Keys::ElapsedTime, 400);
    hexpop::TimeManager::SetWorldTimeEnabled(false);
    auto* go = hx::GameObject::Create("Timer");
    auto* time = go->AddComponent<hexpop::TimeManager>();
    time->noConnection = false;  // as while a request is under way
    auto* lone = go->AddComponent<LifeRefillTimer>();
    lone->Init(5, kInterval, hexpop::ResourceStore::Get().Life());
    hexpop::ResourceStore::Get().Life()->Set(2);
    engine->RunFor(1);
    EXPECT_FALSE(lone->isStarted());
    lone->SetEnabled(false);
    // The one second of running is added to the stored 400 although the timer never started. A
    // count that had begun at zero would have overwritten it with about 1.
    EXPECT_NEAR(engine->prefs().GetFloat(Keys::ElapsedTime, -1), 401, 0.2);
}

TEST_F(LifeRefillTest, TheGameManagerStartsTheTimerWithTheLivesCeilingAndTheRefillPeriod) {
    hexpop::TimeManager::SetWorldTimeEnabled(false);
    auto* go = hx::GameObject::Create("GameManager");
    go->AddComponent<hexpop::TimeManager>();
    timer = go->AddComponent<LifeRefillTimer>();
    // The timer is already on the object when the game manager is added. Its values are compared
    // before the first step, so they are set without waiting for a frame.
    auto* gm = go->AddComponent<hexpop::GameManager>();
    const auto& settings = gm->GameSettings();
    EXPECT_EQ(timer->maxLives, settings.MaxLife);
    EXPECT_FLOAT_EQ(timer->refillInterval, static_cast<float>(settings.RefillPeriodSeconds()));
    // Both hold the same life object, so a refill by the timer is at once what the game manager
    // sees.
    EXPECT_EQ(timer->_life, gm->life);
    engine->Step(2);
    EXPECT_TRUE(timer->isStarted());
}

}  // namespace

/*
 * Checks the static EventManager against an engine built anew for each test. Several tests
 * subscribe callbacks that append text to one shared vector, raise the event and compare the
 * vector, so the order and the number of calls are both checked. Others look at subscriber counts,
 * at the observers of raises and at the game status. Events and status last no longer than the
 * engine that was current when they were set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"

namespace {

using hexpop::EGameEvent;
using hexpop::EStatus;
using hexpop::EventManager;

// Listeners with different tags write to one vector, so its contents show who was called and in
// what order: tag "a" raised with 1 gives "a1". The vector is only pointed to and must outlive the
// listener.
struct Listener {
    std::vector<std::string>* out;
    std::string tag;
    void OnInt(int v) { out->push_back(tag + std::to_string(v)); }
    void OnNone() { out->push_back(tag); }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        engine = std::make_unique<hx::Engine>();
    }
    std::unique_ptr<hx::Engine> engine;
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, AskingForAnotherPayloadTypeReplacesTheEventAndDropsItsSubscribers) {
    Listener a{&calls, "a"};
    auto& asInt = EventManager::GetEvent<int>(EGameEvent::BallsDestroyed);
    asInt.Subscribe(&a, &Listener::OnInt);
    // Asking again with the same payload type hands back the same object, so the subscription made
    // above is kept.
    EXPECT_EQ(&EventManager::GetEvent<int>(EGameEvent::BallsDestroyed), &asInt);

    auto& asNone = EventManager::GetEvent(EGameEvent::BallsDestroyed);
    EXPECT_EQ(asNone.SubscriberCount(), 0u);
    auto& again = EventManager::GetEvent<int>(EGameEvent::BallsDestroyed);
    // The first event still exists, and two live objects cannot share an address, so this proves
    // the bus made a new event instead of bringing the old one back.
    EXPECT_NE(&again, &asInt);
    EXPECT_EQ(again.SubscriberCount(), 0u);
    again.Invoke(3);
    EXPECT_TRUE(calls.empty());
    // The replaced event is still a valid object, just no longer the bus's.
    asInt.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a4"}));
}

TEST_F(EventBusTest, CallbacksRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    auto& e = EventManager::Get<EGameEvent::ColorRemoved>();
    e.Subscribe(&a, &Listener::OnInt);
    e.Subscribe(&b, &Listener::OnInt);
    // A second subscription of the same object and method is not merged with the first; it takes
    // its own place at the end.
    e.Subscribe(&a, &Listener::OnInt);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST_F(EventBusTest, UnsubscribeRemovesTheMostRecentRegistrationOfThatCallbackOnThatObject) {
    Listener a{&calls, "a"}, b{&calls, "b"}, other{&calls, "o"};
    auto& e = EventManager::GetEvent(EGameEvent::CheckSeparatedBalls);
    e.Subscribe(&a, &Listener::OnNone);
    e.Subscribe(&b, &Listener::OnNone);
    e.Subscribe(&a, &Listener::OnNone);
    e.Subscribe(&other, &Listener::OnNone);
    // The registrations are a, b, a, o at this point. Removing the first match instead of the last
    // would leave b, a, o.
    e.UnSubscribe(&a, &Listener::OnNone);
    e.Invoke();
    // The later "a" went: the earlier one still runs before "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "o"}));

    calls.clear();
    Listener never{&calls, "n"};
    e.UnSubscribe(&never, &Listener::OnNone);  // nothing registered: nothing happens
    // One "a" is left: the first call removes it, and the second finds no match and leaves "b" and
    // "o" alone.
    e.UnSubscribe(&a, &Listener::OnNone);
    e.UnSubscribe(&a, &Listener::OnNone);
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "o"}));
}

TEST_F(EventBusTest, ListenersMayUnsubscribeThemselvesWhileTheEventRuns) {
    auto& e = EventManager::Get<EGameEvent::BallsDestroyed>();
    // A lambda has no method to be matched by, so a key identifies the subscription. The number 2
    // given to the other key below tells the two apart although both belong to this test.
    auto key = hexpop::CallbackKey::OfOwner(this);
    e.Subscribe(key, [&](int v) {
        calls.push_back("once" + std::to_string(v));
        // The removal happens in the middle of Invoke(1). The subscriber after this one must still
        // get that raise, hence "always1" right behind "once1".
        e.Unsubscribe(key);
    });
    e.Subscribe(hexpop::CallbackKey::OfOwner(this, 2),
                [&](int v) { calls.push_back("always" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once1", "always1", "always2"}));
}

TEST_F(EventBusTest, ARaiseWithNoSubscribersDoesNothingButIsObserved) {
    std::vector<std::string> seen;
    EventManager::AddRaiseObserver([&](EGameEvent id, const hexpop::EventPayload& p) {
        // Observers of raises see events of differing payload types, so As<int>() is tested before
        // it is dereferenced.
        seen.push_back(std::string(hx::EnumName(id)) + "=" +
                       (p.As<int>() ? std::to_string(*p.As<int>()) : "?"));
    });
    EventManager::Get<EGameEvent::BallsDestroyed>().Invoke(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"BallsDestroyed=7"}));
}

TEST_F(EventBusTest, AFreshEngineStartsWithAnEmptyBusAndStatusInit) {
    Listener a{&calls, "a"};
    EventManager::Get<EGameEvent::ColorRemoved>().Subscribe(&a, &Listener::OnInt);
    EventManager::SetGameStatus(EStatus::Tutorial);
    // The old engine goes first. Assigning the new one directly would construct it while the old
    // one was still alive.
    engine.reset();
    engine = std::make_unique<hx::Engine>();
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Init);
    EXPECT_EQ(EventManager::Get<EGameEvent::ColorRemoved>().SubscriberCount(), 0u);
}

TEST_F(EventBusTest, SettingTheSameStatusAgainDoesNothing) {
    std::vector<EStatus> statuses;
    int plays = 0;
    EventManager::AddStatusObserver([&](EStatus s) { statuses.push_back(s); });
    EventManager::Get<EGameEvent::Play>().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                    [&](EStatus s) {
                                                        EXPECT_EQ(s, EStatus::Play);
                                                        ++plays;
                                                    });
    EventManager::SetGameStatus(EStatus::Init);  // already Init
    // The change to Play tells the status observer and raises the Play event with the status as
    // payload. The repeat below does neither, so one entry and one play remain.
    EventManager::SetGameStatus(EStatus::Play);
    EventManager::SetGameStatus(EStatus::Play);
    EXPECT_EQ(statuses, (std::vector<EStatus>{EStatus::Play}));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Play);
}

}  // namespace

/*
 * Checks how the game reads, writes and compares wall-clock times, first as text alone and then
 * through TimeManager on a running engine. In the fixture, Start() writes a record that names the
 * time service, sets whether the device has a network, subscribes a counter to the date event and
 * only then adds the manager, so no notice can be missed. Disabling the manager stores the leaving
 * time in the prefs and enabling it reads that text back; the time away is then measured from it
 * to serverTime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/system/GameClock.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"
#include "tests/support/QuietEngine.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using hexpop::GameClock;
using hexpop::TimeManager;

TEST(WorldTime, TheServiceTimeIsReadExactlyAndAdjustedToUtc) {
    using namespace std::chrono;
    // 14:30:05.25 at two hours ahead of UTC is 12:30:05.25 in UTC. The input has six digits of
    // fraction, the written form seven and a Z.
    auto t = TimeManager::ParseWorldTime("2024-06-01T14:30:05.250000+02:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(GameClock::FormatRoundTrip(*t), "2024-06-01T12:30:05.2500000Z");
    // Most of these are one step away from the valid form: no fraction and a Z for the offset, two
    // fraction digits instead of six, month 13, a character after the end.
    for (const char* bad :
         {"", "2024-06-01T12:30:05Z", "2024-06-01T12:30:05.25+00:00",
          "2024-13-01T12:30:05.250000+00:00", "2024-06-01T12:30:05.250000+00:00x", "yesterday"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TimeManager::ParseWorldTime(bad).has_value());
    }
}

TEST(WorldTime, TheDisableTimeIsWrittenAsLocalTimeWithItsOffsetAndReadBackToTheInstant) {
    const auto t = *GameClock::ParseRoundTrip("2024-06-01T12:30:05.2500000Z");
    struct Case {
        // Seconds ahead of UTC, negative when behind. The minus covers hours and minutes together:
        // 12:30 less 5:30 is 07:00. Thirteen hours back crosses midnight, so the date changes to
        // 31 May.
        int offset;
        const char* text;
    } cases[] = {{0, "2024-06-01T12:30:05.2500000+00:00"},
                 {2 * 3600, "2024-06-01T14:30:05.2500000+02:00"},
                 {-(5 * 3600 + 30 * 60), "2024-06-01T07:00:05.2500000-05:30"},
                 {-13 * 3600, "2024-05-31T23:30:05.2500000-13:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameClock::FormatRoundTripLocal(t, c.offset), c.text);
        auto back = GameClock::ParseRoundTrip(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
    // Without a given offset, the local one: it still reads back to the same instant.
    EXPECT_EQ(GameClock::ParseRoundTrip(GameClock::FormatRoundTripLocal(t)), t);
    // Refused in turn: no zone at all, a one-digit hour in the offset, a trailing character, an
    // offset of 15 hours although 13 is accepted above, 60 offset minutes, and a lower-case z.
    for (const char* bad :
         {"2024-06-01T12:30:05.2500000", "2024-06-01T12:30:05.2500000+2:00",
          "2024-06-01T12:30:05.2500000+02:00x", "2024-06-01T12:30:05.2500000+15:00",
          "2024-06-01T12:30:05.2500000+02:60", "2024-06-01T12:30:05.2500000z"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GameClock::ParseRoundTrip(bad).has_value());
    }
}

// A content folder whose GameSettings points the time service at a given host.
class TimeManagerTest : public ::testing::Test {
protected:
    void Start(const std::string& host, bool offline = false) {
        dir = hexpop::testsupport::ScratchDir("time");
        fs::create_directories(dir / "Settings");
        // The host is put into the JSON as it stands, so it must not hold quotes or backslashes.
        // The file is closed at the end of the statement, before the engine starts.
        std::ofstream(dir / "Settings/GameSettings.json")
            << R"({"MaxLife": 5, "TotalTimeForRestLifeMin": 15, "timeServiceHost": ")" << host
            << "\"}";
        engine = hexpop::testsupport::QuietEngine(dir.string());
        auto* device = dynamic_cast<hx::NullPlatform*>(&hx::Platform::Of(*engine));
        ASSERT_NE(device, nullptr);
        device->networkReachable = !offline;
        // Start() can run more than once in a test, so the count begins again at zero.
        received = 0;
        TimeManager::OnDateReceived().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                [this] { ++received; });
        manager = hx::GameObject::Create("Time")->AddComponent<TimeManager>();
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<hx::Engine> engine;
    // Not owned here: the component lives in the engine, so the pointer is stale after TearDown()
    // until Start() sets it again.
    TimeManager* manager = nullptr;
    int received = 0;
};

TEST_F(TimeManagerTest, WithoutATimeServiceOrANetworkTheDeviceClockIsUsedAndNobodyIsTold) {
    // No service configured; a service but the device offline (a request would fail and
    // notify: none may be made).
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        // On the first pass nothing has been started: resetting a null engine does nothing, and
        // removing a folder that is not there is no error.
        TearDown();
        Start(offline ? "http://127.0.0.1:9" : "", offline);
        // A full second of frames, so that a request made by mistake would have time to fail and
        // raise the count.
        engine->RunFor(1.0f);
        EXPECT_TRUE(manager->noConnection);
        EXPECT_FALSE(manager->dateReceived);
        EXPECT_EQ(received, 0);
        EXPECT_GE(manager->serverTime, GameClock::HeadlessEpoch());
    }
}

TEST_F(TimeManagerTest, AFailedRequestFallsBackToTheDeviceClockAndStillNotifies) {
    Start("http://127.0.0.1:9");  // nothing listens there
    // The answer arrives some frames later, so the engine is stepped until it does, with 400 steps
    // as the limit that keeps a lost answer from hanging the test.
    for (int i = 0; i < 400 && !manager->dateReceived; ++i) engine->Step(1);
    EXPECT_TRUE(manager->dateReceived);
    // The device did have a network and only the request failed, which is kept apart from being
    // offline.
    EXPECT_FALSE(manager->noConnection);
    EXPECT_GE(received, 1);
    auto drift = manager->serverTime - GameClock::Now();
    // The clock may move on between the fallback and this check, so up to a second of difference
    // is allowed.
    EXPECT_LT(std::chrono::abs(drift), std::chrono::seconds(1));
}

TEST_F(TimeManagerTest, LeavingTheGameStoresWhenAndTheTimeAwayIsMeasuredFromIt) {
    Start("");
    engine->Step(1);
    manager->SetEnabled(false);
    EXPECT_FALSE(manager->dateReceived);
    const std::string left = engine->prefs().GetString("LastDisabledTime");
    EXPECT_TRUE(GameClock::ParseRoundTrip(left).has_value()) << left;
    engine->RunFor(2.0f);
    manager->SetEnabled(true);
    EXPECT_EQ(manager->lastDisableTime, left);
    // Setting serverTime by hand makes the result exactly 90, whatever the clock did during the
    // two seconds above.
    manager->serverTime = *GameClock::ParseRoundTrip(left) + std::chrono::seconds(90);
    EXPECT_DOUBLE_EQ(manager->GetTimeSinceLastDisable(), 90.0);
}

// A stored leaving time that cannot be read counts as no time away, and says so.
TEST_F(TimeManagerTest, AnUnreadableLeavingTimeCountsAsNoTimeAwayWithAWarning) {
    Start("");
    engine->Step(1);
    for (const char* stored : {"", "yesterday", "2024-06-01T12:30:05.2500000",
                               "2024-06-01T12:30:05.2500000+15:00", "2024-06-01 12:30:05"}) {
        SCOPED_TRACE(stored);
        // The order matters: disabling writes a leaving time of its own, so the bad text must
        // replace it afterwards, and enabling then reads the bad text.
        manager->SetEnabled(false);
        engine->prefs().SetString(hexpop::StoredKeys::LastDisabledTime, stored);
        manager->SetEnabled(true);
        ASSERT_EQ(manager->lastDisableTime, stored);
        manager->serverTime = *GameClock::ParseRoundTrip("2024-06-01T12:30:05.2500000Z");
        hx::Log::StartCapture();
        EXPECT_EQ(manager->GetTimeSinceLastDisable(), 0.0);
        auto logged = hx::Log::StopCapture();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].level, hx::ELogLevel::Warning);
        EXPECT_NE(logged[0].text.find("LastDisabledTime"), std::string::npos) << logged[0].text;
        // The stored text is quoted in the message, so even an empty one shows up, as a pair of
        // quotes.
        EXPECT_NE(logged[0].text.find(std::string("\"") + stored + "\""), std::string::npos)
            << logged[0].text;
    }
    // A readable one an hour back is measured, quietly.
    manager->lastDisableTime = "2024-06-01T13:30:05.2500000+02:00";
    // 13:30:05.25 at +02:00 is 11:30:05.25 UTC. serverTime still holds 12:30:05.25 from the loop,
    // so the difference is 3600 seconds.
    hx::Log::StartCapture();
    EXPECT_DOUBLE_EQ(manager->GetTimeSinceLastDisable(), 3600.0);
    EXPECT_TRUE(hx::Log::StopCapture().empty());
}

}  // namespace

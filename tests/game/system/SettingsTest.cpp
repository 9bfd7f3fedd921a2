/*
 * Loads the game's settings records through an engine and checks the values that come out, or the
 * error that broken text gives. One fixture reads the shipped content and fails on anything
 * logged; another writes JSON into a scratch folder of its own and expects a bad load to log one
 * error and return null. Two plain tests look at records built in memory, with no engine. Where a
 * test rewrites a record under the same path, it calls Clear() first so that the next load reads
 * the new text. The last test takes the same broken records up to GameManager, which has to start
 * regardless.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "game/system/AdsSettings.h"
#include "game/system/BoostSettings.h"
#include "game/system/DailyBonusSettings.h"
#include "game/system/DebugSettings.h"
#include "game/system/GameManager.h"
#include "game/system/GameSettings.h"
#include "game/system/GameplaySettings.h"
#include "game/system/PowerSettings.h"
#include "game/system/ShopSettings.h"
#include "game/system/SpinSettings.h"
#include "tests/support/QuietEngine.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using namespace hexpop;

// Fails a test for any line logged while it runs, so a record that loads but draws a warning is
// caught as well.
class ShippedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        // Capture starts once the engine is built, so only what is logged from here on counts
        // against the test.
        hx::Log::StartCapture();
    }
    void TearDown() override {
        auto logged = hx::Log::StopCapture();
        // ADD_FAILURE does not end the test, so each captured line is reported and not just the
        // first.
        for (auto& e : logged) ADD_FAILURE() << "logged: " << e.text;
    }
    // Takes the path from the record type itself. The check is an EXPECT because an ASSERT can
    // only be used in a function that returns void; a failed load therefore comes back as null and
    // the caller must test for it.
    template <class T>
    std::shared_ptr<T> Load() {
        auto r = engine->records().Load<T>(T::kPath);
        EXPECT_NE(r, nullptr) << T::kPath;
        return r;
    }
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(ShippedSettingsTest, EveryRecordLoadsWithTheValuesTheGameIsTunedFor) {
    auto game = Load<GameSettings>();
    auto gameplay = Load<GameplaySettings>();
    auto shop = Load<ShopSettings>();
    auto boosts = Load<BoostSettings>();
    auto power = Load<PowerSettings>();
    auto spin = Load<SpinSettings>();
    auto daily = Load<DailyBonusSettings>();
    auto ads = Load<AdsSettings>();
    auto debug = Load<DebugSettings>();
    // One ASSERT for all the pointers, because the lines below dereference them and a null would
    // crash the test program instead of failing the test.
    ASSERT_TRUE(game && gameplay && shop && boosts && power && spin && daily && ads && debug);

    EXPECT_EQ(game->MaxLife, 5);
    // The record is written in minutes and the method answers in seconds: 15 minutes give 900.
    EXPECT_EQ(game->RefillPeriodSeconds(), 15 * 60);
    EXPECT_FLOAT_EQ(gameplay->ballWidth, 1.45f);
    EXPECT_FLOAT_EQ(gameplay->ballHeight, 1.2557f);
    EXPECT_FLOAT_EQ(gameplay->cameraSize, 14.8f);
    EXPECT_FLOAT_EQ(gameplay->ballSpeed, 25);
    // The outer parentheses keep the commas inside the braces from being split into separate macro
    // arguments.
    EXPECT_EQ(gameplay->holesScore, (std::array<int, 5>{50, 100, 200, 100, 50}));
    EXPECT_FALSE(gameplay->ScoreMultiplierCurve.empty());
    EXPECT_FALSE(shop->shopItems.empty());
    for (auto& item : shop->shopItems) {
        EXPECT_FALSE(item.productID.empty());
        EXPECT_GT(item.coins, 0);
    }
    // The shipped game has no developer shortcuts: "w" must not win a level for a player.
    EXPECT_FALSE(debug->enableShortcuts);
    EXPECT_EQ(debug->Win, "w");
    EXPECT_EQ(debug->Lose, "l");
    EXPECT_EQ(debug->OneMove, "o");
    EXPECT_EQ(debug->fillPowerUp, "p");
    EXPECT_EQ(debug->Restart, "r");
    // Every reward names a resource that exists: coins, life or a boost with an entry.
    auto known = [&](const std::string& name) {
        // Coins and Life are accepted by name, without a look at the boost list; other names must
        // equal a boostResource exactly, upper and lower case included.
        if (name == "Coins" || name == "Life") return true;
        for (auto& b : boosts->boosts)
            if (b.boostResource == name) return true;
        return false;
    };
    // The resource is printed on failure, since the loop would otherwise not tell which reward was
    // at fault.
    for (auto& r : spin->rewards) EXPECT_TRUE(known(r.resource)) << r.resource;
    for (auto& r : daily->rewards) EXPECT_TRUE(known(r.resource)) << r.resource;
}

// Pins the values a record has before any text is read into it, which are also what a field keeps
// when its record leaves it out.
TEST(SettingsDefaults, RecordsTakeTheirDocumentedDefaults) {
    GameSettings game;
    EXPECT_EQ(game.timeContinue, 30);
    EXPECT_EQ(game.matchSettingsCount, 3);
    EXPECT_FALSE(game.openMenuPlay);
    EXPECT_FALSE(game.GoMapAfter.skipMap);
    EXPECT_EQ(game.GoMapAfter.untilLevel, 1);
    GameplaySettings gameplay;
    EXPECT_FLOAT_EQ(gameplay.ballSpeed, 25);
    EXPECT_FLOAT_EQ(gameplay.cameraSize, 14.8f);
    EXPECT_TRUE(gameplay.showScorePopup);
    EXPECT_EQ(gameplay.warningTimeThreshold, 10);
    EXPECT_EQ(gameplay.warningMovesThreshold, 5);
    EXPECT_EQ(gameplay.bouncingCount, 4);
    EXPECT_EQ(gameplay.ballColors[1], (hx::Color{1, 0.9215686f, 0.0156863f, 1}));
    EXPECT_EQ(gameplay.ballColors[4], (hx::Color{0.5f, 0, 1, 1}));
    BoostParameters boost;
    EXPECT_EQ(boost.price, 10);
    EXPECT_EQ(boost.startCount, 3);
    EXPECT_EQ(boost.countItems, 3);
    EXPECT_EQ(boost.openLevel, 1);
    EXPECT_FLOAT_EQ(PowerSettings{}.powerStep, 0.1f);
    EXPECT_EQ(SpinSettings{}.costToSpin, 10);
    // Shortcuts are on by default while the shipped record must have them off, so that record has
    // to set the field itself; dropping it there would switch them on.
    EXPECT_TRUE(DebugSettings{}.enableShortcuts);
    AdSetting ad;
    EXPECT_TRUE(ad.enable);
    EXPECT_EQ(ad.platforms, EPlatforms::Android);
}

TEST(SettingsDefaults, BoostParametersAreFoundByResourceOrFailWithBoostNotFound) {
    BoostSettings settings;
    settings.boosts = {BoostParameters{.title = "A", .boostResource = "Bomb"},
                       BoostParameters{.title = "B", .boostResource = "Bomb"}};
    // Both entries carry the resource "Bomb". The earlier one wins, so the title is A and B is
    // never returned for this name.
    EXPECT_EQ(settings.GetBoostParameters("Bomb").title, "A");
    // A try block instead of EXPECT_THROW, because the message is checked too. FAIL() is reached
    // only if the lookup returns without throwing.
    try {
        settings.GetBoostParameters("Rocket");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Boost not found");
    }
}

// A content folder of its own, for broken records.
class BrokenSettingsTest : public ::testing::Test {
protected:
    // The Settings folder must exist before a test writes into it, as an ofstream does not create
    // directories. Tests write their records after the engine is built, which works because Load
    // reads the file when it is called.
    void SetUp() override {
        dir = hexpop::testsupport::ScratchDir("settings");
        fs::create_directories(dir / "Settings");
        engine = hexpop::testsupport::QuietEngine(dir.string());
    }
    void TearDown() override {
        // The engine goes first so that nothing works on the folder while it is deleted. The last
        // test also calls this in the middle of its body, so it has to leave a state from which
        // SetUp can start again.
        engine.reset();
        fs::remove_all(dir);
    }
    // Loads the text as GameSettings or GameplaySettings and returns the one error logged.
    template <class T>
    std::string LoadError(const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // Load opens the file.
        std::ofstream(dir / (std::string(T::kPath) + ".json")) << text;
        hx::Log::StartCapture();
        auto record = engine->records().Load<T>(T::kPath);
        auto logged = hx::Log::StopCapture();
        EXPECT_EQ(record, nullptr);
        EXPECT_EQ(logged.size(), 1u);
        // With nothing logged the size check above has already failed; the empty string only
        // avoids indexing an empty list.
        return logged.empty() ? "" : logged[0].text;
    }
    fs::path dir;
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(BrokenSettingsTest, AMalformedRecordGivesOneErrorNamingTheFileAndField) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message besides the file name
    };
    // The first text breaks off inside the object, so there is no field to blame: its expected
    // part is empty, which find() meets at position 0, and only the file name is really checked.
    // The others are a wrong type, a life count of 0, a refill period of 0 minutes, a number where
    // a nested field wants a boolean, named by its dotted path, and an array at the top level.
    for (Case c :
         {Case{"{\"MaxLife\": 5, ", ""}, Case{"{\"MaxLife\": \"five\"}", "field 'MaxLife'"},
          Case{"{\"MaxLife\": 0, \"TotalTimeForRestLifeMin\": 15}", "field 'MaxLife'"},
          Case{"{\"MaxLife\": 5, \"TotalTimeForRestLifeMin\": 0}", "refill period"},
          Case{"{\"MaxLife\": 5, \"TotalTimeForRestLifeMin\": 15, \"GoMapAfter\": "
               "{\"skipMap\": 1}}",
               "field 'GoMapAfter.skipMap'"},
          Case{"[1, 2]", "expected an object"}}) {
        SCOPED_TRACE(c.text);
        // The cases share one path, so whatever is held for it has to be dropped before the next
        // text is loaded.
        engine->records().Clear();
        std::string error = LoadError<GameSettings>(c.text);
        EXPECT_NE(error.find("Settings/GameSettings.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(BrokenSettingsTest, WithoutItsRecordsTheGameIsStillPlayable) {
    // What the game falls back to when a record is missing or refused must itself pass the
    // checks a record must pass: a field with no spacing or a player with no lives is no game.
    for (const char* path : {GameSettings::kPath, GameplaySettings::kPath})
        std::ofstream(dir / (std::string(path) + ".json")) << "{}";
    engine->records().Clear();
    auto game = engine->records().Load<GameSettings>(GameSettings::kPath);
    auto gameplay = engine->records().Load<GameplaySettings>(GameplaySettings::kPath);
    ASSERT_TRUE(game) << "the defaults are a valid record";
    ASSERT_TRUE(gameplay) << "the defaults are a valid record";
    // These are lower bounds, not tuned numbers, so the defaults can be changed without touching
    // this test as long as they stay usable.
    EXPECT_GE(game->MaxLife, 1);
    EXPECT_GT(game->RefillPeriodSeconds(), 0);
    EXPECT_GT(gameplay->ballWidth, 0);
    EXPECT_GT(gameplay->ballHeight, 0);
}

TEST_F(BrokenSettingsTest, GameplayGeometryMustBePositiveAndColoursSix) {
    // Zero is already out of range for the width. The height is valid, so the width is the only
    // field that can be named.
    std::string error = LoadError<GameplaySettings>("{\"ballWidth\": 0, \"ballHeight\": 1.2}");
    EXPECT_NE(error.find("field 'ballWidth' must be positive"), std::string::npos) << error;
    engine->records().Clear();
    // Width and height are valid this time, so the load gets as far as the colours, where one
    // entry stands in place of six.
    error = LoadError<GameplaySettings>(
        "{\"ballWidth\": 1.45, \"ballHeight\": 1.25, \"ballColors\": [[1,0,0]]}");
    EXPECT_NE(error.find("field 'ballColors' expected 6 entries"), std::string::npos) << error;
}

TEST_F(BrokenSettingsTest, TheScoreCurveTakesItsKeysInAnyOrderAndNeedsEachKeysTimeAndValue) {
    std::ofstream(dir / (std::string(GameplaySettings::kPath) + ".json"))
        << R"({"ScoreMultiplierCurve": {"keys": [{"time": 10, "value": 2},
                                                  {"time": 0, "value": 1}]}})";
    auto gameplay = engine->records().Load<GameplaySettings>(GameplaySettings::kPath);
    ASSERT_TRUE(gameplay);
    // In time order the keys are (0, 1) and (10, 2), though the text lists 10 first. Combo 5 is
    // halfway between them and gives 1.5; -5 is held at the first value, 1, and 50 at the last, 2.
    const hx::AnimationCurve& curve = gameplay->ScoreMultiplierCurve;
    // Through its keys, flat tangents between them, their values outside.
    for (auto [combo, factor] :
         {std::pair{-5.0f, 1.0f}, {0.0f, 1.0f}, {5.0f, 1.5f}, {10.0f, 2.0f}, {50.0f, 2.0f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(combo), factor) << "combo " << combo;

    engine->records().Clear();
    // The key has a value but no time. The message must point to it by its index in the list, here
    // 0.
    const std::string error =
        LoadError<GameplaySettings>(R"({"ScoreMultiplierCurve": {"keys": [{"value": 2}]}})");
    EXPECT_NE(error.find("ScoreMultiplierCurve.keys[0].time"), std::string::npos) << error;
}

TEST_F(BrokenSettingsTest, AShopItemWithoutProductIdIsRefused) {
    std::string error = LoadError<ShopSettings>("{\"shopItems\": [{\"coins\": 100}]}");
    EXPECT_NE(error.find("shopItems[0].productID"), std::string::npos) << error;
}

// The game manager starts on a content folder whose settings are missing or refused, and a new
// player gets the default lives.
TEST_F(BrokenSettingsTest, TheGameManagerStartsOnDefaultsWhenItsRecordsAreMissingOrRefused) {
    struct Case {
        const char* what;
        const char* game;      // GameSettings text, or none
        const char* gameplay;  // GameplaySettings text, or none
    };
    for (Case c : {Case{"missing", nullptr, nullptr},
                   Case{"refused", "{\"MaxLife\": 0, \"TotalTimeForRestLifeMin\": 15}",
                        "{\"ballWidth\": 0, \"ballHeight\": 1.2}"},
                   Case{"malformed", "{\"MaxLife\": 5, ", "[1, 2]"}}) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs these two once around the whole test, so they are called by hand to give
        // each case an empty folder and a new engine with no manager left from the case before.
        TearDown();
        SetUp();
        if (c.game) std::ofstream(dir / (std::string(GameSettings::kPath) + ".json")) << c.game;
        if (c.gameplay)
            std::ofstream(dir / (std::string(GameplaySettings::kPath) + ".json")) << c.gameplay;
        // Capture covers both the creation of the manager and its first step, so an error logged
        // in either is seen.
        hx::Log::StartCapture();
        auto* gm = hx::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine->Step(1);
        auto logged = hx::Log::StopCapture();
        ASSERT_EQ(GameManager::instance(), gm);
        ASSERT_TRUE(gm->life);
        // In the refused case the text asks for 0 lives, so 5 shows that the default was used and
        // nothing of the refused record came through.
        EXPECT_EQ(gm->life->Resource, 5);
        EXPECT_EQ(gm->GameSettings().MaxLife, 5);
        EXPECT_GT(gm->GameSettings().RefillPeriodSeconds(), 0);
        EXPECT_GT(gm->GameplaySettings().ballWidth, 0);
        EXPECT_GT(gm->GameplaySettings().ballHeight, 0);
        ASSERT_TRUE(gm->coins);
        EXPECT_EQ(gm->coins->Resource, 0);
        // A refused record is named in the log.
        if (c.game) {
            // The whole log is searched because the gameplay record is bad too and logs its own
            // error; neither the number of lines nor their order is fixed here.
            bool named = false;
            for (auto& e : logged)
                named |= e.text.find("Settings/GameSettings.json") != std::string::npos;
            EXPECT_TRUE(named);
        }
    }
}

}  // namespace

/*
 * Follows the game from scene to scene: the loading popup, the scene change, and what the game
 * manager does on arrival. Hooks, popups and scene builders append to the fixture's log, so the
 * tests can count entries and compare their positions. A typical test boots the persistent
 * objects, asks the loader or game manager for a scene, runs the engine for two seconds and reads
 * the log. The later tests repeat this without a usable loading popup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameFixture.h"
#include "game/system/GameClock.h"
#include "game/system/StoredKeys.h"

namespace {

using frame_test::FrameTest;
using hexpop::EPopupResult;
using hexpop::EStatus;
using hexpop::EventManager;

class SceneFlowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Loading a level and starting the managers are replaced by log entries, which puts them
        // in one order with the popups and scenes.
        auto& hooks = hexpop::GameHooks::Get();
        hooks.loadLevel = [this] { log.push_back("load level"); };
        hooks.initManagers.push_back([this] { log.push_back("init managers"); });
    }
};

TEST_F(SceneFlowTest, GoingToTheMapShowsLoadingThenHandlesTheMapOnceAfterThePopupCloses) {
    Boot();
    loader().GoToMap();
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Loading);
    ASSERT_NE(menus().GetPopupOpened<hexpop::Loading>(), nullptr);
    // The request only opens the loading popup and sets the status. The scene changes in the
    // frames that follow.
    EXPECT_EQ(ActiveScene(), "main");

    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "map");
    EXPECT_EQ(menus().GetPopupOpened<hexpop::Loading>(), nullptr);
    // First run: "DailyBonusDay" defaults to yesterday, so the bonus is offered, once.
    EXPECT_EQ(Count("open DailyBonus"), 1);
    // Together the two checks give the order scene map, close Loading, open DailyBonus: the bonus
    // popup never opens while the loading popup is still up. An entry that is missing has index
    // -1.
    EXPECT_GT(IndexOf("open DailyBonus"), IndexOf("close Loading"));
    EXPECT_GT(IndexOf("close Loading"), IndexOf("scene map"));
}

TEST_F(SceneFlowTest, TheDailyBonusIsOfferedOnlyWhenItsDayIsBeforeToday) {
    Boot();
    using hexpop::GameClock;
    const auto today = GameClock::Today();
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool offered;
    };
    // The stored day is compared with today and the bonus is offered only if it is earlier, so a
    // day in the future withholds it. A missing or unreadable value counts as never taken.
    for (const Case& c :
         {Case{"never taken", std::nullopt, true},
          Case{"taken yesterday", GameClock::Format(GameClock::AddDays(today, -1)), true},
          Case{"taken last year", GameClock::Format(GameClock::AddDays(today, -400)), true},
          Case{"taken today", GameClock::Format(today), false},
          Case{"clock went back", GameClock::Format(GameClock::AddDays(today, 1)), false},
          Case{"damaged value", std::string("31/31/x"), true}}) {
        SCOPED_TRACE(c.what);
        auto& prefs = engine->prefs();
        // Removes the value of the previous case; without this "never taken" would depend on its
        // place in the table.
        prefs.DeleteKey(hexpop::StoredKeys::DailyBonusDay);
        if (c.stored) prefs.SetString(hexpop::StoredKeys::DailyBonusDay, *c.stored);
        EXPECT_EQ(gm().CheckDailyBonusConditions(), c.offered);
    }
}

TEST_F(SceneFlowTest, NoBonusPopupOnTheMapWhenTheBonusWasTakenToday) {
    Boot();
    // The check is made on entering the map, so the day has to be stored before GoToMap.
    engine->prefs().SetString(hexpop::StoredKeys::DailyBonusDay,
                              hexpop::GameClock::Format(hexpop::GameClock::Today()));
    loader().GoToMap();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "map");
    EXPECT_EQ(Count("open DailyBonus"), 0);
}

// Until the daily bonus has its screen, a visit to the map neither opens it nor logs its
// absence each time (the start-up check names the popups still to be built).
class SceneFlowWithoutTheBonusScreen : public SceneFlowTest {
protected:
    void SetUp() override {
        // The base set-up reads this flag while it registers the popup templates, so changing it
        // afterwards would have no effect.
        withDailyBonus = false;
        SceneFlowTest::SetUp();
    }
};

TEST_F(SceneFlowWithoutTheBonusScreen, AMapVisitOpensNoBonusAndLogsNothing) {
    Boot();
    // Capturing begins after Boot, so messages from the start-up are not held against the map
    // visit.
    hx::Log::StartCapture();
    loader().GoToMap();
    engine->RunFor(2.0f);
    const auto logged = hx::Log::StopCapture();
    EXPECT_EQ(ActiveScene(), "map");
    EXPECT_EQ(Count("open DailyBonus"), 0);
    for (const auto& entry : logged) EXPECT_NE(entry.level, hx::ELogLevel::Error) << entry.text;
}

TEST_F(SceneFlowTest, EnteringTheGameSceneLoadsTheLevelAndStartsTheManagersOnce) {
    Boot();
    loader().StartGameScene();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "game");
    EXPECT_EQ(Count("load level"), 1);
    EXPECT_EQ(Count("init managers"), 1);
    EXPECT_GT(IndexOf("load level"), IndexOf("close Loading"));
}

TEST_F(SceneFlowTest, AStoredTestKeyLeavesTheNextGameSceneWithoutALevelAndIsReset) {
    Boot();
    // Entering the game scene reads this value, skips both the level and the managers, and sets it
    // back to 0. The effect is limited to one entry.
    engine->prefs().SetInt(hexpop::StoredKeys::Test, 1);
    loader().StartGameScene();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "game");
    EXPECT_EQ(Count("load level"), 0);
    EXPECT_EQ(Count("init managers"), 0);
    EXPECT_EQ(engine->prefs().GetInt(hexpop::StoredKeys::Test, -1), 0);

    loader().StartGameScene();
    engine->RunFor(2.0f);
    // The log covers both entries, so a count of one means the second loaded the level and the
    // first did not.
    EXPECT_EQ(Count("load level"), 1);
}

TEST_F(SceneFlowTest, RestartWithALifeLeftStartsTheGameScene) {
    Boot();
    // A single life is enough to restart without passing through the shop.
    gm().life->Set(1);
    gm().RestartLevel();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "game");
    EXPECT_EQ(Count("open LifeShop"), 0);
}

TEST_F(SceneFlowTest, RestartWithoutLivesOpensTheLifeShopWhoseResultDecidesWhereToGo) {
    struct Case {
        EPopupResult result;
        const char* scene;
    };
    for (Case c : {Case{EPopupResult::Continue, "game"}, Case{EPopupResult::No, "map"},
                   Case{EPopupResult::Cancel, "map"}}) {
        SCOPED_TRACE(c.scene);
        // The log belongs to the fixture and outlives the engine. Clearing it between TearDown and
        // SetUp drops the entries of the previous case, including those made while its engine was
        // destroyed.
        TearDown();
        log.clear();
        SetUp();
        Boot();
        gm().life->Set(0);
        gm().RestartLevel();
        hexpop::Popup* shop = menus().GetPopupOpened<hexpop::LifeShop>().Get();
        ASSERT_NE(shop, nullptr);
        engine->RunFor(1.0f);
        // A second goes by with the shop open and the scene stays put: nothing is decided until
        // the popup closes.
        EXPECT_EQ(ActiveScene(), "main");
        // The result is in place before Close, so whoever reacts to the closing finds it. Continue
        // leads to the game, No and Cancel to the map.
        shop->result = c.result;
        shop->Close();
        engine->RunFor(2.0f);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

TEST_F(SceneFlowTest, ASecondFrameObjectOfAKindRemovesItself) {
    Boot();
    auto* first = hexpop::GameManager::instance();
    auto* extra = hx::GameObject::Create("GameManager (copy)");
    auto* copy = extra->AddComponent<hexpop::GameManager>();
    // The copy knows at once that it is a duplicate, but its object disappears only with the next
    // step. The registered instance stays the first one throughout.
    EXPECT_TRUE(copy->IsDuplicate());
    engine->Step(1);
    EXPECT_EQ(hexpop::GameManager::instance(), first);
    EXPECT_EQ(hx::GameObject::Find("GameManager (copy)"), nullptr);
}

// Without a popup canvas, or with one that cannot build the loading screen, there is no
// loading screen: the scene still changes, the game manager still handles it, and the caller's
// callback runs once, after the scene is built.
TEST_F(SceneFlowTest, WithoutALoadingScreenTheSceneStillLoadsWithAWarning) {
    struct Case {
        const char* what;
        const char* scene;
        const char* handled;  // what the game manager does on entering it
        bool canvas;          // a menu manager whose loading template holds no popup
    };
    for (Case c : {Case{"no menu manager", "map", "map handled", false},
                   Case{"no menu manager", "game", "load level", false},
                   Case{"no loading popup", "map", "map handled", true},
                   Case{"no loading popup", "game", "load level", true}}) {
        SCOPED_TRACE(std::string(c.what) + ", " + c.scene);
        TearDown();
        log.clear();
        SetUp();
        // The game manager calls this hook when it handles the map, so it serves as the mark for
        // that. For the game scene the "load level" entry does the same.
        hexpop::GameHooks::Get().subscribeAvatarComplete = [this](std::function<void(int)>) {
            log.push_back("map handled");
        };
        if (c.canvas) {
            // Takes the place of the fixture's loading template with one that builds an object
            // without a popup on it.
            engine->templates().RegisterBuilder("Popups/Loading", [](hx::GameObject&) {});
            hx::GameObject::Create("PopupCanvas")->AddComponent<hexpop::MenuManager>();
        }
        // Boot always adds a menu manager, so its remaining steps are repeated here by hand, with
        // the canvas left out where the case asks for it.
        auto* go = hx::GameObject::Create("GameManager");
        go->AddComponent<hexpop::GameManager>();
        go->AddComponent<hexpop::SceneLoader>();
        go->AddComponent<hexpop::GameDataManager>();
        engine->scenes().LoadScene("main");
        loader().CheckEvent(engine->scenes().GetActiveScene());
        engine->Step(1);
        ASSERT_EQ(hexpop::MenuManager::instance() != nullptr, c.canvas);
        // The start-up has already built "main" and may have logged more, and the counts below are
        // about the one load that follows.
        log.clear();

        hx::Log::StartCapture();
        loader().LoadScene(c.scene, [this] { log.push_back("callback"); });
        EXPECT_EQ(EventManager::GameStatus(), EStatus::Loading);
        engine->RunFor(2.0f);
        auto logged = hx::Log::StopCapture();

        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(Count(std::string("scene ") + c.scene), 1);
        EXPECT_EQ(Count(c.handled), 1);
        EXPECT_EQ(Count("callback"), 1);
        EXPECT_GT(IndexOf("callback"), IndexOf(std::string("scene ") + c.scene));
        // First run: the daily bonus is offered on the map, once, when there are popups.
        EXPECT_EQ(Count("open DailyBonus"), c.canvas && std::string(c.scene) == "map" ? 1 : 0);
        // One warning naming the scene; the broken template is the canvas's own error.
        int warnings = 0, errors = 0;
        // Both cases warn about the missing loading screen. With a canvas there is also one error,
        // from the template that holds no popup.
        for (auto& e : logged) {
            if (e.level == hx::ELogLevel::Warning) {
                ++warnings;
                EXPECT_NE(e.text.find(c.scene), std::string::npos) << e.text;
            } else if (e.level == hx::ELogLevel::Error) {
                ++errors;
                EXPECT_NE(e.text.find("Popups/Loading"), std::string::npos) << e.text;
            }
        }
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(errors, c.canvas ? 1 : 0);
    }
}

// Going to the map or the title without a loading popup: the scene reaches the game manager
// once, as it does behind the popup; reloading the scene it is already on still reports it.
TEST_F(SceneFlowTest, WithoutALoadingPopupTheMapAndTitleAreHandledOnce) {
    struct Case {
        const char* from;
        bool toMap;
        int handled;
    };
    // Only arrivals at the map raise the counter. Going from the map to the map is a full reload
    // and counts again, while going to the title leaves it at 0.
    for (Case c : {Case{"main", true, 1}, Case{"map", true, 1}, Case{"map", false, 0}}) {
        SCOPED_TRACE(std::string(c.from) + (c.toMap ? " -> map" : " -> main"));
        TearDown();
        log.clear();
        SetUp();
        int mapHandled = 0;
        hexpop::GameHooks::Get().subscribeAvatarComplete = [&](std::function<void(int)>) {
            ++mapHandled;
        };
        engine->templates().RegisterBuilder("Popups/Loading", [](hx::GameObject&) {});
        hx::Log::StartCapture();
        Boot();
        // A case that starts on the map needs a first trip there. The counter and the log are
        // cleared afterwards, so only the second trip is measured.
        if (std::string(c.from) == "map") {
            loader().GoToMap();
            engine->RunFor(2.0f);
        }
        mapHandled = 0;
        log.clear();
        c.toMap ? loader().GoToMap() : loader().GoMain();
        engine->RunFor(2.0f);
        hx::Log::StopCapture();
        EXPECT_EQ(ActiveScene(), c.toMap ? "map" : "main");
        EXPECT_EQ(mapHandled, c.handled);
        // The bonus is not taken here: each entry into the map offers it, once.
        EXPECT_EQ(Count("open DailyBonus"), c.handled);
    }
}

}  // namespace

#include <gtest/gtest.h>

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
    EXPECT_EQ(ActiveScene(), "main");

    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "map");
    EXPECT_EQ(menus().GetPopupOpened<hexpop::Loading>(), nullptr);
    // First run: "DailyBonusDay" defaults to yesterday, so the bonus is offered, once.
    EXPECT_EQ(Count("open DailyBonus"), 1);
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
    for (const Case& c :
         {Case{"never taken", std::nullopt, true},
          Case{"taken yesterday", GameClock::Format(GameClock::AddDays(today, -1)), true},
          Case{"taken last year", GameClock::Format(GameClock::AddDays(today, -400)), true},
          Case{"taken today", GameClock::Format(today), false},
          Case{"clock went back", GameClock::Format(GameClock::AddDays(today, 1)), false},
          Case{"damaged value", std::string("31/31/x"), true}}) {
        SCOPED_TRACE(c.what);
        auto& prefs = engine->prefs();
        prefs.DeleteKey(hexpop::StoredKeys::DailyBonusDay);
        if (c.stored) prefs.SetString(hexpop::StoredKeys::DailyBonusDay, *c.stored);
        EXPECT_EQ(gm().CheckDailyBonusConditions(), c.offered);
    }
}

TEST_F(SceneFlowTest, NoBonusPopupOnTheMapWhenTheBonusWasTakenToday) {
    Boot();
    engine->prefs().SetString(hexpop::StoredKeys::DailyBonusDay,
                              hexpop::GameClock::Format(hexpop::GameClock::Today()));
    loader().GoToMap();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "map");
    EXPECT_EQ(Count("open DailyBonus"), 0);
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
    engine->prefs().SetInt(hexpop::StoredKeys::Test, 1);
    loader().StartGameScene();
    engine->RunFor(2.0f);
    EXPECT_EQ(ActiveScene(), "game");
    EXPECT_EQ(Count("load level"), 0);
    EXPECT_EQ(Count("init managers"), 0);
    EXPECT_EQ(engine->prefs().GetInt(hexpop::StoredKeys::Test, -1), 0);

    loader().StartGameScene();
    engine->RunFor(2.0f);
    EXPECT_EQ(Count("load level"), 1);
}

TEST_F(SceneFlowTest, RestartWithALifeLeftStartsTheGameScene) {
    Boot();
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
        TearDown();
        log.clear();
        SetUp();
        Boot();
        gm().life->Set(0);
        gm().RestartLevel();
        hexpop::Popup* shop = menus().GetPopupOpened("LifeShop");
        ASSERT_NE(shop, nullptr);
        engine->RunFor(1.0f);
        EXPECT_EQ(ActiveScene(), "main");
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
    EXPECT_TRUE(copy->IsDuplicate());
    engine->Step(1);
    EXPECT_EQ(hexpop::GameManager::instance(), first);
    EXPECT_EQ(hx::GameObject::Find("GameManager (copy)"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/system/SceneLoader.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/LifeShop.h"
#include "game/ui/LifeTimerHandler.h"
#include "game/ui/MenuPlay.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::EPopupResult;
using hexpop::GameManager;
using hexpop::LifeShop;
using hexpop::MenuManager;

// The real game on the map (today's bonus taken), with the given coins and lives.
class LifeShopTest : public ::testing::Test {
protected:
    void Start(int coins, int lives) {
        engine = simtest::StartGame();
        simtest::BonusTakenToday(*engine);
        hexpop::app::StartAtTitle(*engine);
        engine->Step(2);
        hexpop::SceneLoader::instance()->GoToMap();
        for (int i = 0; i < 300 && Scene() != "map"; ++i) engine->Step(1);
        engine->Step(60);
        ASSERT_EQ(Scene(), "map");
        Gm().coins->Set(coins);
        Gm().life->Set(lives);
    }
    void TearDown() override { engine.reset(); }

    std::string Scene() const { return engine->scenes().GetActiveScene().name; }
    GameManager& Gm() { return *GameManager::instance(); }
    MenuManager& Menus() { return *MenuManager::instance(); }
    LifeShop* Shop() { return Menus().GetPopupOpened<LifeShop>().As(); }

    // Opens the shop and waits until it is up; the result that reaches its close action is
    // kept in closedWith.
    LifeShop* OpenShop() {
        Menus().ShowPopup<LifeShop>(nullptr, [this](EPopupResult r) { closedWith = r; });
        engine->Step(60);
        return Shop();
    }

    std::unique_ptr<hx::Engine> engine;
    EPopupResult closedWith = EPopupResult::Yes;
};

TEST_F(LifeShopTest, BuyingRefillsEveryLifeForThePriceAndTooFewCoinsBuyNothing) {
    struct Case {
        const char* what;
        int coins, lives;
        int expectCoins, expectLives;
        bool closes;
    };
    // refillLifeCost is 60 and MaxLife 5 in the shipped settings.
    for (Case c : {Case{"no life left", 200, 0, 140, 5, true},
                   Case{"one life left: all five back, not one", 60, 1, 0, 5, true},
                   Case{"too few coins", 59, 0, 59, 0, false}}) {
        SCOPED_TRACE(c.what);
        Start(c.coins, c.lives);
        closedWith = EPopupResult::Yes;
        LifeShop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        auto* price = shop->buyLifeButton->GetComponentInChildren<hx::Text>();
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), "60");

        shop->buyLifeButton->Click();
        engine->Step(1);
        EXPECT_EQ(Gm().coins->Resource, c.expectCoins);
        EXPECT_EQ(Gm().life->Resource, c.expectLives);
        // The lives fly to the panel first; the shop closes when they have landed.
        engine->Step(300);
        EXPECT_EQ(Shop() == nullptr, c.closes);
        if (c.closes) {
            EXPECT_EQ(closedWith, EPopupResult::Continue);
        } else {
            // The coin shop opens over the life shop, which waits under it.
            EXPECT_NE(Menus().GetPopupOpened<hexpop::CoinsShop>().Get(), nullptr);
            EXPECT_EQ(Menus().Top(), Menus().GetPopupOpened<hexpop::CoinsShop>().Get());
        }
        EXPECT_EQ(Gm().coins->Resource, c.expectCoins) << "charged once";
        TearDown();
    }
}

// A double tap, or lives that came back while the shop was open, are never paid twice.
TEST_F(LifeShopTest, LivesAreSoldOnceAndNotAtAllWhenTheyAreFullAgain) {
    Start(200, 0);
    LifeShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->BuyLife();
    shop->BuyLife();
    engine->Step(1);
    EXPECT_EQ(Gm().coins->Resource, 140);
    engine->Step(300);
    EXPECT_EQ(Shop(), nullptr);
    TearDown();

    Start(200, 2);
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Gm().life->Set(5);
    shop->BuyLife();
    engine->Step(120);
    EXPECT_EQ(Gm().coins->Resource, 200);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(closedWith, EPopupResult::Continue);
}

// Without a life the play menu's Play opens the shop over the menu; lives bought there let
// the same Play start the level.
TEST_F(LifeShopTest, WithoutALifeThePlayMenuOffersTheShopAndPlaysOnceLivesAreBought) {
    Start(200, 0);
    Menus().ShowPopup<hexpop::MenuPlay>();
    engine->Step(60);
    auto* menu = Menus().GetPopupOpened<hexpop::MenuPlay>().As();
    ASSERT_NE(menu, nullptr);
    menu->playButton->Click();
    engine->Step(60);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(Scene(), "map");
    Shop()->buyLifeButton->Click();
    engine->Step(300);
    EXPECT_EQ(Shop(), nullptr);
    ASSERT_EQ(Menus().GetPopupOpened<hexpop::MenuPlay>().Get(), menu) << "the menu stayed";
    EXPECT_EQ(Gm().life->Resource, 5);
    engine->Step(150);  // the play button's cooldown
    menu->playButton->Click();
    for (int i = 0; i < 300 && Scene() != "game"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "game");
}

}  // namespace

// Waiting is the other way back: the shop closed, the refill timer's life lets the play menu
// start the level.
TEST_F(LifeShopTest, ClosedWithoutBuyingTheShopLeavesThePlayMenuAndAWaitedLifePlays) {
    Start(0, 0);
    Menus().ShowPopup<hexpop::MenuPlay>();
    engine->Step(60);
    auto* menu = Menus().GetPopupOpened<hexpop::MenuPlay>().As();
    ASSERT_NE(menu, nullptr);
    menu->playButton->Click();
    engine->Step(60);
    ASSERT_NE(Shop(), nullptr);
    Shop()->closeButton->Click();
    engine->Step(120);
    EXPECT_EQ(Shop(), nullptr);
    ASSERT_EQ(Menus().GetPopupOpened<hexpop::MenuPlay>().Get(), menu);
    EXPECT_EQ(Scene(), "map");

    hexpop::LifeRefillTimer* timer = hexpop::LifeRefillTimer::instance();
    ASSERT_NE(timer, nullptr);
    timer->elapsedTime = timer->refillInterval - 0.5f;
    engine->RunFor(1);
    EXPECT_EQ(Gm().life->Resource, 1);
    menu->playButton->Click();
    for (int i = 0; i < 300 && Scene() != "game"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "game");
}

// The time level 93 runs out after six seconds. Each start takes a life; five lost levels
// later the try-again opens the life shop, whose lives lead straight back into the level.
TEST(LivesLoop, LosingEveryLifeOpensTheShopAndBoughtLivesLeadBackIntoPlay) {
    std::string script = "until Play 5\n";
    for (int i = 0; i < 5; ++i)
        script += std::string(i ? "until Play 10\n" : "") +
                  "until PreFailTime 15\nwait 0.5\npress Popup.closeButton\nuntil MenuFail 5\n"
                  "wait 0.5\npress MenuFail.againButton\n";
    script += "until LifeShop 5\nwait 1\npress LifeShop.buyLifeButton\nuntil Play 10\n";
    hexpop::app::SimOptions o = simtest::Options(script);
    o.levelFile = simtest::kFixtures + "Level_93.json";
    const auto lines = simtest::Lines(simtest::RunToText(o));
    const auto steps = simtest::Steps(lines, true);
    EXPECT_TRUE(simtest::InOrder(
        steps, {"popup:show:MenuFail", "popup:close:MenuFail", "popup:show:LifeShop",
                "popup:close:LifeShop", "scene:game", "status:Play"}));
    for (const std::string& step : steps)
        EXPECT_EQ(step.rfind("log:", 0), std::string::npos) << step;
    const auto& final = lines.back();
    EXPECT_EQ(final["scene"], "game");
    EXPECT_EQ(final["status"], "Play");
    EXPECT_EQ(final["lives"], 4) << "all five bought, one taken by the start";
    EXPECT_EQ(final["coins"], 200 - 60);
}

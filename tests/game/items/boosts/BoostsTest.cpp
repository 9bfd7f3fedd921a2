/*
 * Runs the boost buttons and the power gauge against a live level, a launcher and a stand-alone
 * popup menu. A tap on a button spends one unit from ResourceStore, or opens the shop when none is
 * left; the effect then shows in the move counter or in the ball the launcher holds. BoostsTest
 * builds the canvas, menus and launcher that these paths need, and PowerCollectorTest reuses them
 * for the gauge. Stored counts and the open level are shared state, so tests set the ones they
 * depend on before acting.
 */
#include <gtest/gtest.h>

#include "../ItemsFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/items/boosts/BoostManager.h"
#include "game/items/boosts/IBoostShop.h"
#include "game/items/boosts/PowerCollector.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/BoostResource.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"

namespace {

using hexpop::Ball;
using hexpop::BoostGUI;
using hexpop::EStatus;
using items_test::ItemsTest;

// A boost shop that sells on a call: it adds the bought boosts and runs the callback.
class TestShop : public hexpop::Popup, public hexpop::IBoostShop {
public:
    // Keeps its own copy of the parameters and takes over the callback, because both are used
    // later, when Buy is called.
    void SetBoost(const hexpop::BoostParameters& param, std::function<void()> buy) override {
        parameters = param;
        buySuccess = std::move(buy);
    }
    // The order matters: the callback spends a boost from the same store, so the purchase must be
    // added first. With 0 in stock and 5 bought, the count goes to 5 and the callback takes it to
    // 4.
    void Buy() {
        hexpop::ResourceStore::Get().Boost(parameters.boostResource)->Add(parameters.countItems);
        Close();
        // Calling an empty std::function throws, so a shop opened without a callback just adds the
        // boosts and closes.
        if (buySuccess) buySuccess();
    }
    hexpop::BoostParameters parameters;
    std::function<void()> buySuccess;
};

class BoostsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. This check stops
        // the set-up here as well, before it builds on a half-made fixture.
        ASSERT_FALSE(HasFatalFailure());
        hexpop::BoostManager::instance().Init();
        // Whatever opens the popup by this template name gets a TestShop, so a test can complete a
        // purchase by calling Buy.
        engine->templates().RegisterBuilder(
            "Popups/BoostShop", [](hx::GameObject& go) { go.AddComponent<TestShop>(); });
        auto* menus = hx::GameObject::CreateWith<hx::RectTransform>("Popups");
        menus->AddComponent<hx::Canvas>();
        menus->AddComponent<hexpop::MenuManager>();
        canvas = hx::GameObject::CreateWith<hx::RectTransform>("Screen");
        canvas->AddComponent<hx::Canvas>();
        // The launcher, holding a ball of its own, and its spare.
        auto* launchGo = hx::GameObject::Create("LaunchContainer");
        launchGo->transform().SetPosition({0, -10, 0});
        launch = launchGo->AddComponent<hexpop::LaunchContainer>();
        auto* spawnGo = hx::GameObject::Create("BallContainerSpawn");
        spawnGo->transform().SetPosition({-3, -11, 0});
        auto* spawn = spawnGo->AddComponent<hexpop::BallContainerSpawn>();
        // Launcher and spare refer to each other, so both links are set here by hand once the two
        // components exist.
        launch->ballContainerSpawn = spawn;
        spawn->ballContainer = launch;
    }
    // Written to the stored preferences, from which the boosts take the level that decides their
    // lock.
    void SetOpenLevel(int n) {
        hx::Engine::Current().prefs().SetInt(hexpop::StoredKeys::OpenLevel, n);
    }
    // Returns null when the template gives no object or the object has no BoostGUI. The button is
    // parented to the test's own canvas.
    BoostGUI* Button(const std::string& templ) {
        hx::GameObject* go = engine->templates().Instantiate(templ, &canvas->transform());
        return go ? go->GetComponent<BoostGUI>() : nullptr;
    }
    // An unset reference counts as hidden, so a button without that part does not crash the check.
    static bool Shown(const hx::Ref<hx::GameObject>& go) { return go && go->activeSelf(); }
    static int Count(const std::string& boost) {
        return hexpop::ResourceStore::Get().Boost(boost)->Resource;
    }
    static void SetCount(const std::string& boost, int n) {
        hexpop::ResourceStore::Get().Boost(boost)->Set(n);
    }
    // The frame after the click lets the button refresh its texts and visible parts before they
    // are read.
    void Tap(BoostGUI* gui) {
        gui->button->Click();
        engine->Step(1);
    }
    // Both pointers are assigned anew by each SetUp. A test that rebuilds the fixture midway must
    // read them again, not keep a copy.
    hx::GameObject* canvas = nullptr;
    hexpop::LaunchContainer* launch = nullptr;
};

TEST_F(BoostsTest, ABoostIsLockedBelowItsOpenLevelAndOpensThere) {
    // The multicolour boost opens at level 6.
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}));
    SetCount("Multicolor", 2);
    struct Case {
        int openLevel;
        bool locked;
    };
    // The two values sit on either side of the limit: 5 is still locked and 6 is already open. The
    // locked case has to run first, because it leaves the stock at 2 for the open one.
    for (Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.openLevel);
        SetOpenLevel(c.openLevel);
        BoostGUI* gui = Button("Boost Multicolor");
        ASSERT_TRUE(gui);
        engine->Step(1);
        EXPECT_EQ(gui->IsLocked(), c.locked);

        EXPECT_EQ(Shown(gui->lockObject), c.locked);
        EXPECT_EQ(Shown(gui->roundObject), !c.locked);
        EXPECT_EQ(Shown(gui->numberObject), !c.locked);
        EXPECT_EQ(gui->button->interactable(), !c.locked);
        // Called directly, past the disabled button, to show that the spending itself respects the
        // lock: the count stays 2 when locked and drops to 1 when open.
        gui->SpendBoostPlay();
        EXPECT_EQ(Count("Multicolor"), c.locked ? 2 : 1);
        // The frame after Destroy lets the old button go before the next case creates its own from
        // the same template.
        hx::GameObject::Destroy(&gui->gameObject());
        engine->Step(1);
    }
}

TEST_F(BoostsTest, ExtraMovesAddsItsCountAndIsAvailableAgainAtOnce) {
    SetOpenLevel(10);
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}, 6, 10));
    SetCount("ExtraMoves", 2);
    BoostGUI* gui = Button("Boost ExtraMoves");
    engine->Step(1);
    EXPECT_EQ(gui->guiCounter->text(), "2");
    Tap(gui);
    // The count is added to the 10 moves the level started with.
    EXPECT_EQ(moves->moves, 10 + gui->boostParameters.countItems);
    EXPECT_EQ(Count("ExtraMoves"), 1);
    // The effect is complete at once, so nothing keeps the button selected, unlike a boost that
    // waits for a ball to stop.
    EXPECT_FALSE(gui->IsSelected());
    EXPECT_EQ(gui->guiCounter->text(), "1");
    EXPECT_TRUE(gui->button->interactable());
    // The last one spent, the button offers the shop.
    Tap(gui);
    // The tap took the stock from 1 to 0, and at zero the plus sign replaces the number.
    EXPECT_TRUE(Shown(gui->plusObject));
    EXPECT_FALSE(Shown(gui->numberObject));
}

TEST_F(BoostsTest, ExtraTimeAddsTheContinueSecondsOnATimeLevelAndIsLockedOnAMovesLevel) {
    SetOpenLevel(10);
    for (auto mode : {hexpop::ELevelMode::Time, hexpop::ELevelMode::Moves}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode needs a field of its own, so the fixture is rebuilt by hand. The open level is
        // set again afterwards, as part of the new set-up.
        TearDown();
        SetUp();
        SetOpenLevel(10);
        auto level = ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}, 6, 40);
        level->levelMode = mode;
        Start(level);
        SetCount("ExtraTime", 2);
        BoostGUI* gui = Button("Boost ExtraTime");
        engine->Step(1);
        // Read right before the tap, so that the frames already run on a timed level do not
        // disturb the comparison.
        const int before = moves->moves;
        Tap(gui);
        if (mode == hexpop::ELevelMode::Time) {
            EXPECT_EQ(moves->moves, before + 30) << "timeContinue, not countItems";
            EXPECT_EQ(Count("ExtraTime"), 1);
        } else {
            EXPECT_TRUE(gui->IsLocked());
            EXPECT_TRUE(Shown(gui->lockObject));
            EXPECT_EQ(moves->moves, before);
            EXPECT_EQ(Count("ExtraTime"), 2) << "nothing spent";
            // Spent by any other way, it is refused as well.
            EXPECT_FALSE(
                hexpop::ResourceStore::Get().Boost("ExtraTime")->Activate(gui->boostParameters));
            EXPECT_EQ(Count("ExtraTime"), 2);
            EXPECT_EQ(moves->moves, before);
        }
    }
}

TEST_F(BoostsTest, AMulticolourBoostHandsItsBallToTheLauncherAndEndsAtTheNextStop) {
    SetOpenLevel(10);
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2", ". . . . ."}));
    SetCount("Multicolor", 1);
    launch->Spawn("Ball 3");
    // Remembered to prove later that the launcher sets its own ball aside and does not lose it.
    Ball* own = launch->BallCharged();
    BoostGUI* gui = Button("Boost Multicolor");
    engine->Step(1);
    Tap(gui);
    EXPECT_TRUE(gui->IsSelected());
    // While the boost is in use the button cannot be tapped, so a second unit cannot be spent on
    // top of it.
    EXPECT_FALSE(gui->button->interactable());
    // Leaves time for the boost ball to reach the launcher. Its position is compared only after
    // that.
    Seconds(0.5f);
    Ball* boostBall = launch->BallCharged();
    ASSERT_TRUE(boostBall);
    EXPECT_EQ(boostBall->gameObject().name, "Multicolor");
    // The launcher's former ball waits in savedBall while the boost ball is charged.
    EXPECT_EQ(launch->savedBall.Get(), own);
    EXPECT_NEAR(
        hx::Vec2::Distance(boostBall->transform().position(), launch->transform().position()), 0,
        1e-3f);
    // Any ball stopping ends the boost.
    Land("Ball 1", {2, 2}, At(2, 1));
    Seconds(0.1f);
    EXPECT_FALSE(gui->IsSelected());
}

// The paid boost is not lost: spent in the menu before the level, it works once play starts.
TEST_F(BoostsTest, ABoostSpentInTheMenuTakesEffectWhenTheLevelStarts) {
    SetOpenLevel(10);
    SetCount("ExtraMoves", 1);
    // The map status means that no level is in play, so the boost has nothing to act on yet.
    hexpop::EventManager::SetGameStatus(EStatus::Map);
    BoostGUI* menuButton = Button("Menu Boost ExtraMoves");
    engine->Step(1);
    menuButton->button->Click();
    // Checked without running a frame: the unit is paid at the click, even though its effect is
    // still to come.
    EXPECT_EQ(Count("ExtraMoves"), 0);
    EXPECT_TRUE(menuButton->IsSelected());
    // The button is destroyed before the level starts, so the pending boost has to be remembered
    // outside it, in BoostManager.
    hx::GameObject::Destroy(&menuButton->gameObject());
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}, 6, 10));
    // 10 moves from the level plus 5 from the boost bought earlier.
    EXPECT_EQ(moves->moves, 15);
    // Once applied, the boost must no longer be pending, or a later start could apply it again.
    EXPECT_FALSE(hexpop::BoostManager::instance().IsPending(
        *hexpop::ResourceStore::Get().Boost("ExtraMoves")));
}

TEST_F(BoostsTest, AnEmptyBoostOpensTheShopStaysUntappableWhileItIsOpenAndSpendsThePurchase) {
    SetOpenLevel(10);
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}, 6, 10));
    SetCount("ExtraMoves", 0);
    BoostGUI* gui = Button("Boost ExtraMoves");
    engine->Step(1);
    Tap(gui);
    // The popup is looked up by the game's shop type, then cast to the test class. The result is
    // null if no shop opened or if another class was built.
    auto* shop = dynamic_cast<TestShop*>(
        hexpop::MenuManager::instance()->GetPopupOpened<hexpop::BoostShop>().Get());
    ASSERT_TRUE(shop);
    EXPECT_TRUE(gui->IsShopOpen());
    Seconds(0.5f);
    EXPECT_FALSE(gui->button->interactable()) << "not while the shop is open";
    shop->Buy();
    // No frame runs after Buy, so the purchase is spent inside the callback: 10 + 5 moves.
    EXPECT_EQ(moves->moves, 15) << "the bought boost is spent at once";
    // The shop added countItems to an empty stock and the callback used one of them.
    EXPECT_EQ(Count("ExtraMoves"), gui->boostParameters.countItems - 1);
    // The button becomes tappable again only after the shop has closed, which is given a second
    // here.
    Seconds(1);
    EXPECT_FALSE(gui->IsShopOpen());
    EXPECT_TRUE(gui->button->interactable());
}

class PowerCollectorTest : public BoostsTest {
protected:
    hexpop::PowerCollector* Collector() {
        hx::GameObject* go =
            engine->templates().Instantiate("PowerCollector", &canvas->transform());
        engine->Step(1);
        return go ? go->GetComponent<hexpop::PowerCollector>() : nullptr;
    }
    // Raises the event alone and destroys nothing, so a test can collect the same ball as often as
    // it likes.
    void Collect(hexpop::Targetable* t) {
        hexpop::BallCollectEventArgs a;
        a.targetObject = t;
        hexpop::EventManager::Get<hexpop::EGameEvent::ItemDestroyed>().Invoke(a);
    }
};

TEST_F(PowerCollectorTest, TenColourBallsFillTheGaugeAttachablesDoNot) {
    Start(ItemLevel({"1 1 1 1 1", "2+g 2+m 2 2 2 2"}));
    auto* collector = Collector();
    ASSERT_TRUE(collector);
    // A step of 0.1 against a full gauge of 1 is what makes ten balls the number needed.
    EXPECT_FLOAT_EQ(collector->powerStep, 0.1f);
    // A cover and a label raise the same event as a ball, but must add nothing to the gauge.
    Collect(At(0, 1)->cover.Get());
    Collect(At(1, 1)->label.Get());
    EXPECT_FLOAT_EQ(collector->power, 0);
    Ball* colour = At(2, 1);
    // Nine steps reach 0.9, just short of full. The tenth, collected below, switches on the
    // activated objects.
    for (int i = 0; i < 9; ++i) Collect(colour);
    EXPECT_FALSE(collector->IsFull());
    EXPECT_FALSE(collector->activatedObjects->activeSelf());
    Collect(colour);
    EXPECT_TRUE(collector->IsFull());
    EXPECT_TRUE(collector->activatedObjects->activeSelf());
    EXPECT_NEAR(collector->energyBar->fillAmount(), 1, 1e-5f);
    // An eleventh ball must not push the power beyond maxPower.
    Collect(colour);
    EXPECT_FLOAT_EQ(collector->power, collector->maxPower);
}

TEST_F(PowerCollectorTest, AFullGaugeHandsItsPowerBallToTheLauncherAndAPartialOneDoesNothing) {
    Start(ItemLevel({"1 1 1 1 1", "2 2 2 2 2 2"}));
    auto* collector = Collector();
    launch->Spawn("Ball 3");
    Ball* own = launch->BallCharged();
    // Set directly to half, so that ReleasePower has to refuse and leave the launcher's ball
    // alone.
    collector->power = 0.5f;
    collector->ReleasePower();
    Seconds(0.5f);
    EXPECT_EQ(launch->BallCharged(), own);
    // The debug key fills it and releases it.
    manager->fillPowerUp();
    // The gauge is emptied within the call, before the power ball has had any time to reach the
    // launcher.
    EXPECT_FLOAT_EQ(collector->power, 0);
    Seconds(0.5f);
    ASSERT_TRUE(launch->BallCharged());
    EXPECT_EQ(launch->BallCharged()->gameObject().name, collector->template_);
    EXPECT_EQ(launch->savedBall.Get(), own);
    EXPECT_FALSE(collector->activatedObjects->activeSelf());
}

}  // namespace

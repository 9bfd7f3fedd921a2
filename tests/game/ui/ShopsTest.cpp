/*
 * Runs the coin shop, boost shop, lucky wheel and reward popup inside a started game, mostly by
 * clicking their buttons and stepping time. Money, boosts and lives are read from the shared
 * resource store, and the free spin from the stored preferences, so the tests set or record those
 * values before acting. Popups are opened and looked up by type through the menu manager. Cases
 * that share one engine close their popups and wait before the next, because stock and preferences
 * carry over between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/system/AdsSettings.h"
#include "game/system/BoostSettings.h"
#include "game/system/GameManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/ui/AdUnit.h"
#include "game/ui/AdsHandlerBase.h"
#include "game/ui/AdsManager.h"
#include "game/ui/BoostShop.h"
#include "game/ui/CoinsLabel.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/IAdsListener.h"
#include "game/ui/ItemPurchase.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/PurchasedMenu.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/RewardVisual.h"
#include "game/ui/SpinOpenButton.h"
#include "game/ui/TopPanel.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::BoostShop;
using hexpop::CoinsShop;
using hexpop::Commodity;
using hexpop::ItemPurchase;
using hexpop::LuckySpin;
using hexpop::MenuManager;
using hexpop::ResourceStore;
using hexpop::RewardPopup;
namespace StoredKeys = hexpop::StoredKeys;

// The game as it starts, headless; the shops opened as the game opens them.
class Shops : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        engine->Step(2);
    }
    void TearDown() override { engine.reset(); }

    // Opens a popup and waits 60 frames, one second, so its show animation is over before a button
    // is clicked. The result is null when the popup did not open as T.
    template <class T>
    T* Open() {
        T* popup = MenuManager::instance()->ShowPopup<T>().As();
        engine->Step(60);
        return popup;
    }
    // Null when no popup of this type is open, which the tests use to tell that one has closed.
    template <class T>
    T* Opened() {
        return MenuManager::instance()->GetPopupOpened<T>().As();
    }
    void Seconds(float s) { engine->Step(static_cast<int>(s * 60)); }
    int Coins() { return ResourceStore::Get().Coins()->Resource; }
    void SetCoins(int n) { ResourceStore::Get().Coins()->Set(n); }

    std::unique_ptr<hx::Engine> engine;
};

// ---- The coin shop ------------------------------------------------------------------------

TEST(CoinPackage, PriceTextAndThePackageRecordOfATile) {
    // The text has no padding zeros: 5 stays "5" and 19.9 does not become "19.90".
    struct Case {
        double price;
        const char* text;
    };
    for (Case c : {Case{4.99, "4.99"}, Case{5, "5"}, Case{19.9, "19.9"}, Case{0.5, "0.5"},
                   Case{1234.5, "1234.5"}})
        EXPECT_EQ(ItemPurchase::PriceText(c.price), c.text) << c.price;

    // The fields are product id, coins, price and a last number that none of the checks below look
    // at.
    hexpop::ShopItemEditor item{"coins_550", 550, 4.99, 10};
    // The coin count 550 serves as id, position and reward, while amount holds the price, 4.99.
    // The id matters later: a completed charge is reported by that same number.
    const Commodity c = CoinsShop::PackageOf(item);
    EXPECT_EQ(c.id, 550);
    EXPECT_EQ(c.type, 0);
    EXPECT_DOUBLE_EQ(c.amount, 4.99);
    ASSERT_TRUE(c.extra_items);
    EXPECT_EQ(c.extra_items->size(), 1u);
    EXPECT_DOUBLE_EQ(c.RewardDiamond(), 550);
    EXPECT_EQ(c.posision, 550);
    EXPECT_FALSE(c.first_buy);
    EXPECT_EQ(c.productID, "coins_550");
    EXPECT_EQ(c.extra_recommend, 0);
}

TEST_F(Shops, TheCoinShopShowsThePackagesAndAFreeOneKeepsItsTemplateText) {
    CoinsShop* shop = Open<CoinsShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->packs.size(), shop->shopSettings.shopItems.size());
    EXPECT_EQ(shop->packs[1]->count->text(), "550");
    EXPECT_EQ(shop->packs[1]->price->text(), "4.99");
    // A price of 0.01 counts as free just as 0 does.
    for (double free : {0.0, 0.01}) {
        shop->packs[0]->settingsShopItem.price = free;
        // Written by hand beforehand, so the check shows that ShowPrice leaves the template's text
        // alone instead of printing "0" or "0.01".
        shop->packs[0]->price->SetText("Free");
        shop->packs[0]->ShowPrice();
        EXPECT_EQ(shop->packs[0]->price->text(), "Free") << free;
    }
}

TEST_F(Shops, APackageWithoutADepositWindowSaysBuyingIsNotAvailableAndChangesNothing) {
    // The call returns a reference to the installed function, so assigning to it replaces the
    // deposit window for the shops.
    CoinsShop::DepositWindow() = nullptr;  // a build whose set-up installs no deposit window
    CoinsShop* shop = Open<CoinsShop>();
    const int before = Coins();
    shop->packs[2]->BuyItemButton->Click();
    Seconds(0.5f);
    EXPECT_EQ(shop->statusText->text(), CoinsShop::kNotAvailable);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Opened<CoinsShop>(), shop);

    // Stays empty until the window is called, so it tells a missing call from a wrong package.
    std::optional<Commodity> handed;
    CoinsShop::DepositWindow() = [&](const Commodity& c) { handed = c; };
    shop->packs[3]->BuyItemButton->Click();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->productID, "coins_2500");
    EXPECT_EQ(Coins(), before) << "coins come only with a completed charge";
}

TEST_F(Shops, ACompletedChargeFliesTheCoinsInAndClosesTheShopOneOfNoTileLeavesItOpen) {
    CoinsShop* shop = Open<CoinsShop>();
    Seconds(0.5f);
    // No tile sells 123 coins, so the shop has nothing to complete and stays open.
    hexpop::GameManager::instance()->purchaseSucceded.Invoke(123);
    Seconds(3);
    EXPECT_EQ(Opened<CoinsShop>(), shop);
    // 550 is the id of the second tile's package; the wait covers the flying coins and the closing
    // animation.
    hexpop::GameManager::instance()->purchaseSucceded.Invoke(550);
    Seconds(4);
    EXPECT_EQ(Opened<CoinsShop>(), nullptr);
}

// ---- The boost shop -----------------------------------------------------------------------

// The plus of a popup's coin counter opens the coin shop; on the coin shop itself there is
// none (it would only open the same shop again).
TEST_F(Shops, TheCoinPlusOfAPopupsCounterOpensTheShopExceptOnTheShopItself) {
    BoostShop* boosts = Open<BoostShop>();
    ASSERT_NE(boosts, nullptr);
    ASSERT_TRUE(boosts->topPanel);
    hx::Button* plus = boosts->topPanel->coinsLabel->buyButton.Get();
    ASSERT_TRUE(plus->gameObject().activeInHierarchy());
    // The coin shop opens while the boost shop is still there, so its own counter has to hide the
    // plus for itself.
    plus->Click();
    Seconds(1);
    CoinsShop* shop = Opened<CoinsShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->topPanel && shop->topPanel->gameObject().activeInHierarchy());
    EXPECT_FALSE(shop->topPanel->coinsLabel->buyButton->gameObject().activeInHierarchy());
}

TEST_F(Shops, BuyingABoostWithEnoughAndWithTooFewCoins) {
    auto settings = engine->records().Load<hexpop::BoostSettings>(hexpop::BoostSettings::kPath);
    ASSERT_TRUE(settings);
    const hexpop::BoostParameters bomb = settings->GetBoostParameters("Bomb");
    auto boost = ResourceStore::Get().Boost("Bomb");
    struct Case {
        int coins;
        bool bought;
    };
    // The two sides of the limit: one coin short fails, and exactly the price is enough.
    for (Case c : {Case{bomb.price - 1, false}, Case{bomb.price, true}}) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        // Read anew for each case, because the stock in the store carries over from one to the
        // next.
        const int had = boost->Resource;
        BoostShop* shop = Open<BoostShop>();
        ASSERT_NE(shop, nullptr);
        int told = 0;
        // The callback counts calls, so a purchase reported twice fails as well as one not
        // reported.
        shop->SetBoost(bomb, [&] { ++told; });
        EXPECT_EQ(shop->amountText->text(), "+" + std::to_string(bomb.countItems));
        EXPECT_EQ(shop->price->text(), std::to_string(bomb.price));
        shop->BuyBoostButton->Click();
        Seconds(2);
        // The buyer had exactly the price, so a purchase leaves 0; a refused one must leave the
        // coins untouched.
        EXPECT_EQ(Coins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(boost->Resource, had + (c.bought ? bomb.countItems : 0));
        EXPECT_EQ(told, c.bought ? 1 : 0);
        EXPECT_EQ(Opened<BoostShop>() == nullptr, c.bought);
        EXPECT_EQ(Opened<CoinsShop>() != nullptr, !c.bought) << "too few coins: the coin shop";
        // Clears whichever shop is left, the coin shop in the refused case, so the next case
        // starts without popups.
        MenuManager::instance()->CloseAllPopups();
        Seconds(3);
    }
}

TEST_F(Shops, TheNoticeOfAReceivedBoostNamesIt) {
    auto* menu = Open<hexpop::PurchasedMenu>();
    ASSERT_NE(menu, nullptr);
    menu->SetIconSprite("Icon Bomb", "Bomb");
    EXPECT_EQ(menu->text->text(), "You got Bomb boost");
    // The icon is built as a child of the holder, so a child there means that the named template
    // was found.
    EXPECT_GT(menu->icon->childCount(), 0);
}

// ---- The lucky wheel ----------------------------------------------------------------------

TEST_F(Shops, OnlyTheFirstSpinIsFreeAndTheMapButtonMarksItWhileItWaits) {
    hexpop::SpinOpenButton* button = hexpop::SpinOpenButton::BuildOverlay();
    // 0 means the free spin is still waiting, 1 that it has been used.
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        // Stored before the wheel opens, as the wheel chooses between its free and paid buttons
        // from this value.
        engine->prefs().SetInt(StoredKeys::FreeSpin, stored);
        // The button was built before the value changed, so it has to be told to look again.
        button->CheckFree();
        EXPECT_EQ(button->freeSpinLabel->activeSelf(), stored == 0);
        LuckySpin* wheel = Open<LuckySpin>();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->freeSpinButton->gameObject().activeSelf(), stored == 0);
        EXPECT_EQ(wheel->buySpinButton->gameObject().activeSelf(), stored != 0);
        EXPECT_FALSE(wheel->rewardedAdButton->gameObject().activeSelf())
            << "the shipped networks never have an advertisement to show";
        MenuManager::instance()->CloseAllPopups();
        Seconds(3);
    }
}

// A network that has a rewarded advertisement ready once told so, and plays it when shown.
class ReadyNetwork : public hexpop::AdsHandlerBase {
public:
    void Init(const std::string&, bool, std::shared_ptr<hexpop::IAdsListener> l) override {
        listener = std::move(l);
    }
    // Passes the request straight to the listener. The end of the advertisement is not reported
    // here; the test does that itself, so it can look at the wheel in between.
    void Show(hexpop::AdUnit& unit) override { listener->Show(unit); }
    void Load(hexpop::AdUnit&) override {}
    // Availability is denied when asked, so an advertisement becomes ready through the listener's
    // loaded message alone.
    bool IsAvailable(hexpop::AdUnit&) override { return false; }
    std::shared_ptr<hexpop::IAdsListener> listener;
};

// The advertisement button beside the paid spin is offered only while there is an
// advertisement to watch; one watched to the end spins the wheel and costs nothing.
TEST_F(Shops, TheWheelOffersAnAdvertisementOnlyWhenOneIsReadyAndAWatchedOneSpinsForFree) {
    // With the free spin used up the wheel shows its paid button, beside which the advertisement
    // is offered.
    engine->prefs().SetInt(StoredKeys::FreeSpin, 1);
    SetCoins(500);
    std::shared_ptr<ReadyNetwork> network;
    // The factory keeps a copy of the pointer for the test, so the test can speak as the very
    // network the manager is using.
    hexpop::AdsHandlerBase::Register("ReadyNetwork", [&network] {
        network = std::make_shared<ReadyNetwork>();
        return network;
    });
    hexpop::AdSetting profile;
    profile.name = "Ready";
    profile.adsHandler = "ReadyNetwork";
    hexpop::AdElement element;
    // The loaded message below must carry this same id to reach the unit.
    element.placementId = "wheel-ad";
    element.adReference = "Rewarded";
    profile.adElements = {element};
    hexpop::AdsSettings settings;
    settings.adProfiles = {profile};
    auto* ads = hexpop::AdsManager::instance();
    ASSERT_NE(ads, nullptr);
    // Removes the networks and units set up at the start, so the test's profile is the one that
    // decides.
    ads->adList.clear();
    ads->adUnits->clear();
    ads->Setup(settings);
    ASSERT_TRUE(network);

    // The order matters: once the advertisement has been reported as loaded it stays ready, so the
    // case without one has to come first.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "an advertisement is ready" : "none ready");
        if (ready) network->listener->OnAdsLoaded("wheel-ad");
        LuckySpin* wheel = Open<LuckySpin>();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->rewardedAdButton->gameObject().activeSelf(), ready);
        auto* buy = dynamic_cast<hx::RectTransform*>(&wheel->buySpinButton->transform());
        // The paid button sits at x = 0 when alone and is moved aside when the advertisement
        // button stands next to it.
        EXPECT_EQ(buy->anchoredPosition().x == 0, !ready) << "alone it sits in the middle";
        if (!ready) {
            MenuManager::instance()->CloseAllPopups();
            Seconds(3);
            continue;
        }
        wheel->rewardedAdButton->Click();
        Seconds(0.5f);
        EXPECT_FALSE(wheel->isSpinning) << "not before the advertisement has been watched";
        // Plays the part of the network reporting that the advertisement was watched to the end,
        // which is what starts the wheel.
        network->listener->OnAdsShowComplete();
        Seconds(0.5f);
        EXPECT_TRUE(wheel->isSpinning);
        EXPECT_EQ(Coins(), 500) << "an advertisement's spin costs nothing";
    }
}

// The prize is the segment that ends highest; of two at the same height the earlier one.
TEST_F(Shops, ThePrizeIsTheHighestSegmentAndTheEarlierOneOnATie) {
    LuckySpin* wheel = Open<LuckySpin>();
    ASSERT_NE(wheel, nullptr);
    // One visual per configured reward, so an index into one list is valid in the other.
    ASSERT_EQ(wheel->rewards.size(), wheel->spinSettings.rewards.size());
    EXPECT_EQ(wheel->GetWinReward(), 0) << "segment 0 starts at the top";
    struct Case {
        std::vector<float> heights;
        int prize;
    };
    for (const Case& c : {Case{{1, 5, 3}, 1}, Case{{4, 2, 4}, 0}, Case{{1, 7, 7}, 1}}) {
        for (size_t i = 0; i < wheel->rewards.size(); ++i) {
            // Segments beyond the case's list are parked far below, so they cannot win. For {4, 2,
            // 4} the first 4 is kept, as a later equal height does not replace it.
            const float y = i < c.heights.size() ? c.heights[i] : -100.0f;
            wheel->rewards[i]->transform().SetPosition({0, y, 0});
        }
        EXPECT_EQ(wheel->GetWinReward(), c.prize);
    }
}

// The sign is ignored, so a wheel turning either way can stop. At 0.9 degrees a second it counts
// as stopped, at exactly 1 it does not.
TEST(LuckyWheel, ABrakedWheelCountsAsStoppedBelowASmallSpeedNotOnlyAtZero) {
    struct Case {
        float degreesPerSecond;
        bool stopped;
    };
    for (Case c : {Case{0, true}, Case{0.2f, true}, Case{-0.9f, true}, Case{1, false},
                   Case{-40, false}, Case{720, false}})
        EXPECT_EQ(LuckySpin::HasStopped(c.degreesPerSecond), c.stopped) << c.degreesPerSecond;
}

// A real spin on the physics body: the free spin is used up, the wheel turns and stops, the
// prize of the highest segment opens and is credited once.
TEST_F(Shops, AFreeSpinTurnsTheWheelStopsAndAwardsThePrizeOnce) {
    LuckySpin* wheel = Open<LuckySpin>();
    ASSERT_NE(wheel, nullptr);
    wheel->freeSpinButton->Click();
    // The free spin is marked as used at the click itself and not at the prize, so leaving midway
    // does not give it back.
    EXPECT_EQ(engine->prefs().GetInt(StoredKeys::FreeSpin, 0), 1);
    Seconds(1);
    EXPECT_TRUE(wheel->isSpinning);
    // Compared without the sign, because the direction of the turn does not matter.
    EXPECT_GT(std::fabs(wheel->rb->angularVelocity()), LuckySpin::kStopAngularVelocity);
    int expected = -1;
    // Waits at most 20 seconds of game time, so a wheel that never stops fails the test instead of
    // hanging it.
    for (int i = 0; i < 60 * 20 && !Opened<RewardPopup>(); ++i) {
        // Refreshed on each frame while the wheel is open, so the value left over is the segment
        // on top at the last look before the prize appeared.
        if (Opened<LuckySpin>()) expected = wheel->GetWinReward();
        engine->Step(1);
    }
    RewardPopup* prize = Opened<RewardPopup>();
    ASSERT_NE(prize, nullptr) << "the wheel never stopped";
    ASSERT_GE(expected, 0);
    const hexpop::RewardSettingSpin won =
        wheel->spinSettings.rewards[static_cast<size_t>(expected)];
    EXPECT_EQ(prize->rewardVisual.resource, won.resource);
    EXPECT_EQ(prize->_count, won.count);
    auto resource = ResourceStore::Get().Find(won.resource);
    ASSERT_TRUE(resource);
    // Taken with the prize already on screen, since the credit comes when the popup closes and not
    // when it opens.
    const int before = resource->Resource;
    Seconds(1);
    // Two closes and the back key all ask for the same thing; the difference measured below must
    // still be a single prize.
    prize->Close();
    prize->Close();
    MenuManager::instance()->BackKey();
    Seconds(3);
    EXPECT_EQ(resource->Resource - before, won.count) << "credited once";
    EXPECT_EQ(Opened<RewardPopup>(), nullptr);
}

// A spin under way, paid or free, cannot be closed away before its prize: the close button
// and the back key wait, and the spin buttons look switched off until it ends.
TEST_F(Shops, ASpinUnderWayCannotBeClosedBeforeItsPrize) {
    // The free spin has to come first: it uses itself up, and then the paid button is the one
    // shown in the second pass.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid spin" : "free spin");
        SetCoins(1000);
        LuckySpin* wheel = Open<LuckySpin>();
        ASSERT_NE(wheel, nullptr);
        hx::Button* spinButton = paid ? wheel->buySpinButton.Get() : wheel->freeSpinButton.Get();
        ASSERT_TRUE(spinButton->gameObject().activeInHierarchy());
        // The colour is read before the click, as the comparison below needs the look of an
        // enabled button.
        const hx::Color idle = spinButton->targetGraphic()->color();
        spinButton->Click();
        Seconds(0.5f);
        ASSERT_TRUE(wheel->isSpinning);
        EXPECT_NE(spinButton->targetGraphic()->color(), idle) << "looks switched off";
        EXPECT_FALSE(wheel->closeButton->IsInteractable());
        // Both ways out are tried during the turn, and neither may take the wheel away from a
        // player who has already paid with coins or the free spin.
        wheel->closeButton->Click();
        MenuManager::instance()->BackKey();
        Seconds(0.5f);
        EXPECT_EQ(Opened<LuckySpin>(), wheel) << "still turning, still open";
        for (int i = 0; i < 60 * 20 && !Opened<RewardPopup>(); ++i) engine->Step(1);
        RewardPopup* prize = Opened<RewardPopup>();
        ASSERT_NE(prize, nullptr) << "the spin ended without its prize";
        prize->Close();
        Seconds(3);
    }
}

TEST_F(Shops, ARewardIsCreditedOnceWhateverClosesIt) {
    struct Case {
        const char* resource;
        const char* templateName;
        int count;
    };
    // Lives start full: a life won is added all the same, as every gift of a life is.
    for (Case c : {Case{"Coins", "Spin Coins", 50}, Case{"Bomb", "Spin Bomb", 1},
                   Case{"Life", "Spin Life", 1}}) {
        SCOPED_TRACE(c.resource);
        auto resource = ResourceStore::Get().Find(c.resource);
        const int before = resource->Resource;
        if (std::string(c.resource) == "Life") {
            // The life case means something only from a full stock: it shows that a won life goes
            // above the default instead of being cut off.
            ASSERT_EQ(before, resource->DefaultValue()) << "lives are not full";
        }
        RewardPopup* popup = Open<RewardPopup>();
        ASSERT_NE(popup, nullptr);
        // The braces hold the resource to credit, the template for its picture and the count.
        popup->SetReward({c.resource, c.templateName, c.count});
        auto* visual = popup->iconPos->GetComponentsInChildren<hexpop::RewardVisual>().front();
        EXPECT_EQ(visual->countText->text(), std::to_string(c.count));
        // Showing the reward must not credit it, or the close below would add it a second time.
        EXPECT_EQ(resource->Resource, before) << "nothing before the close";
        // Three closing requests in a row, by button, by direct call and by the back key; the
        // first does the work and the others must add nothing.
        popup->closeButton->Click();
        popup->Close();
        MenuManager::instance()->BackKey();
        Seconds(3);
        EXPECT_EQ(resource->Resource, before + c.count);
        EXPECT_EQ(Opened<RewardPopup>(), nullptr);
    }
}

}  // namespace

/*
 * Buys coin packs through real button presses on the shop and the payment windows, then checks
 * that coins, events, ledger and popups agree. Start opens the shop over a running game, Press
 * stands for the player's finger, and SettledSeeing pumps frames until the purchase has ended. The
 * first two tests run a table of cases, each with the server reset and the game started anew,
 * through the game server or the pay center as isPayCenter says. The last test walks the back key
 * down the stack of windows, from the card form to the bare scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FieldPress.h"
#include "game/popup/MenuManager.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/ItemPurchase.h"
#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::CoinsShop;
using hexpop::MenuManager;
using State = hexpop::sandbox::EOrderState;

// Coins bought from the coin shop, as a player does: a tile, the deposit window over the shop,
// a way to pay, the sandbox's page.
class CoinShopPurchase : public hexpop::testing::DepositFixture {
protected:
    void Start(bool payCenter) {
        StartGame({{"isPayCenter", payCenter}});
        // A test may call Start several times, so amounts from an earlier round are dropped before
        // the new game can report any.
        credited.clear();
        // Subscribing has to wait until StartGame has run, since it needs the GameManager
        // instance.
        hexpop::GameManager::instance()->purchaseSucceded.Subscribe(this,
                                                                    &CoinShopPurchase::Credited);
        MenuManager::instance()->ShowPopup<CoinsShop>();
        // The popup is given sixty frames to open before a test presses anything on it.
        Frames(60);
        ASSERT_NE(Shop(), nullptr);
    }
    void TearDown() override {
        // The event holds a pointer to this fixture, so the subscription goes before the base
        // class tears down. Both the engine and the manager may be absent by then.
        if (engine)
            if (auto* gm = hexpop::GameManager::instance())
                gm->purchaseSucceded.Unsubscribe(this, &CoinShopPurchase::Credited);
        DepositFixture::TearDown();
    }
    void Credited(int coins) { credited.push_back(coins); }

    // Looked up afresh on each call, so it turns null once the shop has closed; the tests use that
    // to wait for the closing.
    CoinsShop* Shop() { return MenuManager::instance()->GetPopupOpened<CoinsShop>().As(); }
    // A finger on the button the path names; false (with the reason) when something covers i
    ::testing::AssertionResult Press(const std::string& path) {
        // A path that does not parse and a button that cannot be pressed both come back as a
        // failed assertion with the reason. After a good press three frames run, so that its
        // effect shows before the caller looks.
        std::string error;
        auto parsed = hx::ParseFieldPath(path, &error);
        if (!parsed) return ::testing::AssertionFailure() << error;
        const hx::FieldPressProbe probe = hx::PressField(*parsed);
        if (!probe.ok) return ::testing::AssertionFailure() << probe.error;
        Frames(3);
        return ::testing::AssertionSuccess();
    }
    // The amount of a coin fly-in floating up somewhere on screen.
    static bool FlyText(const std::string& text) {
        // The whole text has to match: "+550" is found, but "+5500" or "550" is not.
        for (hx::Text* t : hx::Engine::Current().FindObjectsOfType<hx::Text>())
            if (t->text() == text) return true;
        return false;
    }
    // Until the purchase is settled, noting whether the fly-in's amount showed on the way.
    bool SettledSeeing(const std::string& text, bool& seen) {
        // The amount is on screen for a while only, so it is looked for at every step and
        // remembered once seen. The count of results is part of the condition because a hidden
        // pane and no unsettled orders also describe the moment before a purchase begins.
        return Pump([&] {
            seen |= FlyText(text);
            return !Pane().gameObject().activeSelf() && Orders().Unsettled().empty() &&
                   (successes + failures) > 0;
        });
    }

    // Amounts reported by purchaseSucceded, in order of arrival.
    std::vector<int> credited;
};

TEST_F(CoinShopPurchase, APaidPackCreditsItsCoinsOnceFliesThemInAndClosesTheShop) {
    struct Case {
        const char* what;
        bool payCenter;
        int pack;
        int coins;
        // How the player pays once the deposit window is up. An ASSERT that fails inside leaves
        // this function, not the test that called it.
        std::function<void()> pay;
    };
    const Case cases[] = {
        {"PayPal, game server", false, 1, 550,
         [this] {
             ASSERT_TRUE(Press("DepositInfoUI.OnPaypal"));
             ASSERT_TRUE(PageShown());
             ASSERT_TRUE(View()->Press("Pay"));
         }},
        {"PayPal, pay center", true, 0, 100,
         [this] {
             ASSERT_TRUE(Press("DepositInfoUI.OnPaypal"));
             ASSERT_TRUE(PageShown());
             ASSERT_TRUE(View()->Press("Pay"));
         }},
        {"card paid at once", true, 2, 1200,
         [this] {
             ASSERT_TRUE(Press("DepositInfoUI.OnCredit"));
             FillCard("5555555555554444");
             ASSERT_TRUE(Press("CreditCardUI.btn_confirm"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Reset(true);
        Start(c.payCenter);
        const int before = Coins();
        const auto& item = Shop()->packs[c.pack]->settingsShopItem;
        // Ties the tile's index to the amount expected, so a changed price list fails here and not
        // later as a wrong credit.
        ASSERT_EQ(item.coins, c.coins);
        ASSERT_TRUE(Press("CoinsShop.packs[" + std::to_string(c.pack) + "].BuyItemButton"));
        ASSERT_TRUE(Window().gameObject().activeSelf()) << "the deposit window over the shop";
        // The shop passes the number of coins as the commodity's id: pack 1 has id 550. The game
        // server's ledger is checked for the same number below.
        EXPECT_EQ(Window().commodity.id, c.coins);
        EXPECT_EQ(Window().commodity.productID, item.productID);
        EXPECT_EQ(Window().text_amount->text(), "$" + hexpop::ItemPurchase::PriceText(item.price));
        EXPECT_EQ(Shop(), MenuManager::instance()->GetPopupOpened<CoinsShop>().As());

        c.pay();
        bool flew = false;
        ASSERT_TRUE(SettledSeeing("+" + std::to_string(c.coins), flew));
        EXPECT_EQ(Coins(), before + c.coins);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        // Comparing the whole list checks the amount and the count together: for pack 1 it must be
        // {550}, so {550, 550} would fail.
        EXPECT_EQ(credited, std::vector<int>{c.coins});
        EXPECT_TRUE(flew) << "the coins fly in with their amount";
        EXPECT_FALSE(Window().gameObject().activeSelf());
        EXPECT_TRUE(Pump([this] { return Shop() == nullptr; }, 5)) << "the shop closes";
        ASSERT_EQ(Ledger().size(), 1u);
        EXPECT_EQ(Ledger()[0].status, State::PaySuccess);
        EXPECT_DOUBLE_EQ(Ledger()[0].amount, item.price);
        // The package id and the coins in the ledger are compared for game server orders alone.
        if (!c.payCenter) {
            EXPECT_EQ(Ledger()[0].chargeId, c.coins) << "sold by the shop's own package id";
            EXPECT_EQ(Ledger()[0].coins, c.coins);
        }
        // More frames run after the purchase has settled, so that a late second credit would show
        // in the coins.
        Frames(120);
        EXPECT_EQ(Coins(), before + c.coins) << "credited once";
        // The message after << is evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        StopGame();
    }
}

TEST_F(CoinShopPurchase, AFailedOrCancelledChargeCreditsNothingAndTheShopStaysOpen) {
    struct Case {
        const char* what;
        bool payCenter;
        std::function<void()> pay;
        // The message appears where the player paid: in the deposit window for PayPal, on the form
        // for a card. It is a function so that it is read after the payment and not when the table
        // is built.
        std::function<std::string()> status;
    };
    const auto cancelOnPage = [this] {
        ASSERT_TRUE(Press("DepositInfoUI.OnPaypal"));
        ASSERT_TRUE(PageShown());
        ASSERT_TRUE(View()->Press("Cancel"));
    };
    const auto windowStatus = [this] { return Window().status(); };
    const Case cases[] = {
        {"PayPal cancelled, game server", false, cancelOnPage, windowStatus},
        {"PayPal cancelled, pay center", true, cancelOnPage, windowStatus},
        {"card declined", true,
         [this] {
             ASSERT_TRUE(Press("DepositInfoUI.OnCredit"));
             FillCard("4000000000000002");
             ASSERT_TRUE(Press("CreditCardUI.btn_confirm"));
         },
         [this] { return Form().status(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Reset(true);
        Start(c.payCenter);
        const int before = Coins();
        ASSERT_TRUE(Press("CoinsShop.packs[1].BuyItemButton"));
        c.pay();
        bool flew = false;
        // Pack 1 would fly in as "+550"; here the wait ends through the failure count and that
        // text must not have shown.
        ASSERT_TRUE(SettledSeeing("+550", flew));
        Frames(120);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(credited.empty());
        EXPECT_FALSE(flew);
        EXPECT_NE(Shop(), nullptr) << "the shop stays for another try";
        EXPECT_EQ(c.status(), "The payment did not go through.");
        StopGame();
    }
}

TEST_F(CoinShopPurchase, TheBackKeyClosesThePaymentWindowOnTopBeforeThePopupsBeneath) {
    // Payment goes through the game server, whose /api/charge/ addresses are delayed and counted
    // further down.
    Start(false);
    int backsWithoutPopup = 0;
    // The handler is a lambda, so this key is what identifies it when it is taken off at the end.
    const auto key = hexpop::CallbackKey::OfOwner(this);
    MenuManager::OnBackWithoutPopup().Subscribe(key, [&backsWithoutPopup] { ++backsWithoutPopup; });
    // Each press is followed by thirty frames, so that a window has closed before the next check.
    const auto back = [this] {
        MenuManager::instance()->BackKey();
        Frames(30);
    };
    ASSERT_TRUE(Press("CoinsShop.packs[1].BuyItemButton"));
    ASSERT_TRUE(Press("DepositInfoUI.OnCredit"));
    ASSERT_TRUE(Form().gameObject().activeSelf());
    back();
    EXPECT_FALSE(Form().gameObject().activeSelf());
    EXPECT_TRUE(Window().gameObject().activeSelf()) << "the card form leads back to the window";
    EXPECT_NE(Shop(), nullptr);
    back();
    EXPECT_FALSE(Window().gameObject().activeSelf());
    EXPECT_NE(Shop(), nullptr) << "the shop beneath stays";

    // While the charge is on its way the key does nothing; on the page it closes the page,
    // which asks the server and pays nothing.
    Fault("/api/charge/create/", hexpop::sandbox::EFaultMode::Delay, 1, 700);
    Frames(120);  // the tile's button takes no second tap for two seconds
    ASSERT_TRUE(Press("CoinsShop.packs[1].BuyItemButton"));
    ASSERT_TRUE(Press("DepositInfoUI.OnPaypal"));
    // The key must be pressed while the delayed charge is still pending, so this state is
    // confirmed first.
    ASSERT_TRUE(Waiting());
    // Called directly with two frames after it, because the thirty frames of back would use up
    // more of the delay.
    MenuManager::instance()->BackKey();
    Frames(2);
    EXPECT_TRUE(Window().gameObject().activeSelf());
    EXPECT_NE(Shop(), nullptr);
    ASSERT_TRUE(PageShown());
    back();
    EXPECT_TRUE(Pump([this] { return !Pane().gameObject().activeSelf(); }));
    // Closing the page still sends one commit, which is how the game asks the server about the
    // order.
    EXPECT_TRUE(Pump([this] { return Hits("/api/charge/webview/commit") == 1; }));
    EXPECT_EQ(successes, 0);
    EXPECT_NE(Shop(), nullptr);

    // With every payment window gone, the key is the shop's again, then the scene's.
    while (Window().gameObject().activeSelf()) back();
    back();
    EXPECT_TRUE(Pump([this] { return Shop() == nullptr; }, 3));
    // Still zero: every press so far was taken by a payment window or a popup, or ignored during
    // the charge. The next one finds nothing open and reaches the handler.
    EXPECT_EQ(backsWithoutPopup, 0);
    back();
    EXPECT_EQ(backsWithoutPopup, 1);
    // The handler refers to a local counter of this test, so it must be gone before the test
    // returns.
    MenuManager::OnBackWithoutPopup().UnSubscribe(key);
}

}  // namespace

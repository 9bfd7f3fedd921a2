/*
 * Takes PayPal purchases from the deposit window to the coin balance over two routes, the game
 * server's page and the pay center's. A full purchase shows a package, starts it with OnCharge,
 * waits in PageShown, presses a button on the page and waits in Settled. Only then are coins,
 * callback counts, the window and the server's ledger compared, since before that the outcome may
 * still be open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "payment/utils/HelperFuncs.h"
#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::testing::SandboxPackage;
using Order = hexpop::sandbox::Order;
using State = hexpop::sandbox::EOrderState;

class PaypalPath : public hexpop::testing::DepositFixture {};

TEST_F(PaypalPath, PayingOnTheGameServersPageCreditsThePackageOnceAndClosesTheWindow) {
    for (bool encrypted : {true, false}) {
        SCOPED_TRACE(encrypted ? "encrypted envelope" : "plain JSON");
        // Both rounds expect one hit per path and one ledger entry, so the server has to start
        // each round without the traffic of the one before.
        server->Reset(true);
        StartGame({{"isPayCenter", false}, {"isOpenMessageEncrypt", encrypted}});
        // The gain is measured against this balance, so the test does not depend on what the
        // player starts with.
        const int before = Coins();
        Window().Show(SandboxPackage(2));
        EXPECT_EQ(Window().text_amount->text(), "$4.99");
        Window().OnCharge("paypal");
        // Checked straight after OnCharge, before PageShown waits: the overlay has to be up at
        // once and gone when the page is there.
        EXPECT_TRUE(Waiting()) << "the waiting overlay while the charge is on its way";
        ASSERT_TRUE(PageShown());
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(View()->page().title, "PayPal Sandbox");
        EXPECT_EQ(Hits("/api/charge/create/"), 1);
        ASSERT_TRUE(View()->Press("pay"));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Coins(), before + 550);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(Window().gameObject().activeSelf());
        EXPECT_EQ(Hits("/api/charge/webview/commit"), 1);
        ASSERT_EQ(Ledger().size(), 1u);
        EXPECT_EQ(Ledger()[0].status, State::PaySuccess);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The charge and its confirmation travel in the envelope when it is switched on.
        const int envelopes = encrypted ? 1 : 0;
        EXPECT_EQ(server->stats().Envelopes("/api/charge/create/"), envelopes);
        EXPECT_EQ(server->stats().Envelopes("/api/charge/webview/commit"), envelopes);
        StopGame();
    }
}

TEST_F(PaypalPath, PayingOnThePayCentersPageCreditsOnceAfterOneOrderQuery) {
    StartGame({{"isPayCenter", true}});
    const int before = Coins();
    Window().Show(SandboxPackage(1));
    Window().OnCharge("paypal");
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(Hits("/api/v1/payments/paypal"), 1);
    ASSERT_TRUE(View()->Press("Pay"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(successes, 1);
    // On this route the order query confirms the payment, where the game server's route uses the
    // webview commit.
    EXPECT_EQ(Hits("/api/v1/client/orders/query"), 1);
    EXPECT_FALSE(Window().gameObject().activeSelf());
    ASSERT_EQ(Ledger().size(), 1u);
    EXPECT_EQ(Ledger()[0].service, "paycenter");
    EXPECT_EQ(Ledger()[0].status, State::PaySuccess);
}

TEST_F(PaypalPath, CancelOnThePageEndsInTheFailureCallbackWithoutCoins) {
    for (bool payCenter : {false, true}) {
        SCOPED_TRACE(payCenter ? "pay center" : "game server");
        StartGame({{"isPayCenter", payCenter}});
        const int before = Coins();
        Window().Show(SandboxPackage(3));
        Window().OnCharge("paypal");
        ASSERT_TRUE(PageShown());
        ASSERT_TRUE(View()->Press("cancel"));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(successes, 0);
        // The second round expects 1 again, not 2, so the counters have to start afresh with each
        // game.
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(Window().gameObject().activeSelf()) << "the window stays to try again";
        EXPECT_EQ(Window().status(), "The payment did not go through.");
        StopGame();
    }
}

TEST_F(PaypalPath, APressWhileTheChargeIsOnItsWayIsIgnoredAndTheNextPurchaseHasItsOwnOrderId) {
    StartGame({{"isPayCenter", true}});
    // Only the first charge request gets the HTTP 500; the purchase after it goes through to the
    // page.
    Fault("/api/v1/payments/paypal", hexpop::sandbox::EFaultMode::Http500, 1);
    Window().Show(SandboxPackage(1));
    Window().OnCharge("paypal");
    // This press comes with no frame in between, while the first charge is still launching, so it
    // must add neither an order nor a request.
    Window().OnCharge("paypal");
    ASSERT_TRUE(Pump([this] { return !Window().launching(); }));
    ASSERT_EQ(Orders().orders().size(), 1u);
    EXPECT_EQ(Hits("/api/v1/payments/paypal"), 1);
    // The failed charge keeps its order in the list, so this accepted press makes it two.
    Window().OnCharge("paypal");
    ASSERT_TRUE(PageShown());
    ASSERT_EQ(Orders().orders().size(), 2u);
    const std::string first = Orders().orders()[0].app_order_id;
    const std::string second = Orders().orders()[1].app_order_id;
    EXPECT_NE(first, second);
    // yyyy-M-d-<milliseconds>-<random>-<player>
    EXPECT_EQ(std::count(second.begin(), second.end(), '-'), 5) << second;
    // The date holds two dashes and the separators add three, which makes five; what follows the
    // last one is the player's id.
    EXPECT_EQ(second.substr(second.rfind('-') + 1),
              std::to_string(hexpop::HelperFuncs::GetUserId()));
}

}  // namespace

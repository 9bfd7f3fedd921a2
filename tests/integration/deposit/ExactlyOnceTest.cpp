/*
 * Checks that a paid order brings its coins once, however many triggers, closed pages or restarts
 * come in between. A purchase opens an entry in Orders(), the page ends at the success marker, and
 * the answer to a confirmation request settles the entry or leaves it unsettled for the check at
 * the next start. Coins and order book both live in the preferences, so tests that restart the
 * game hand the same SQLite file to every start. Expected balances are always relative to the
 * coins read before the purchase.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::ChargeOrder;
using hexpop::testing::SandboxPackage;
using State = hexpop::sandbox::EOrderState;

class ExactlyOnce : public hexpop::testing::DepositFixture {
protected:
    // Deletes a file left by an earlier run, so call it once per test, before the first start; a
    // second call would wipe the state a restart is meant to find.
    std::string Store(const std::string& name) {
        const std::string dir = ::testing::TempDir() + "deposit-once/";
        std::filesystem::create_directories(dir);
        const std::string path = dir + name + ".db";
        std::filesystem::remove(path);
        return path;
    }
    void StartWith(const std::string& store, const nlohmann::json& config = {}) {
        // The default argument makes a null JSON value, not an empty object, so it is turned into
        // one before it is used as a set of changes.
        StartGame(config.is_null() ? nlohmann::json::object() : config,
                  std::make_unique<hx::SqlitePrefs>(store));
    }
    // Pays on the page and waits until the end marker is in the web view's address.
    void PayUntilTheMarker() {
        // Package 2 is the 550-coin one, which is where the 550 in the tests below comes from.
        Window().Show(SandboxPackage(2));
        Window().OnCharge("paypal");
        ASSERT_TRUE(PageShown());
        ASSERT_TRUE(View()->Press("pay"));
        ASSERT_TRUE(Pump([this] {
            return View()->url().find(sandboxConfig.successMarker) != std::string::npos;
        }));
    }
};

TEST_F(ExactlyOnce, ThePollTheCloseButtonAndACloseRequestSendOneConfirmation) {
    for (bool payCenter : {false, true}) {
        SCOPED_TRACE(payCenter ? "pay center" : "game server");
        // The server outlives the loop's passes, so its state is reset before each one.
        server->Reset(true);
        StartGame({{"isPayCenter", payCenter}});
        const int before = Coins();
        PayUntilTheMarker();
        auto* view = View();
        // Waiting for the poll first fixes the order: the confirmation is already triggered when
        // the three further close signals below arrive.
        ASSERT_TRUE(Pump([this] { return Pane().CheckedURL(); }));  // the poll saw the marker
        view->RequestClose();
        Pane().OnClose(false);
        Pane().OnClose(true);
        ASSERT_TRUE(Settled());
        // Two seconds of game time in which a duplicate request or credit would appear before the
        // counts are read.
        Frames(120);
        const std::string path =
            payCenter ? "/api/v1/client/orders/query" : "/api/charge/webview/commit";
        EXPECT_EQ(Hits(path), 1);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(Coins(), before + 550);
        StopGame();
    }
}

TEST_F(ExactlyOnce, ClosingThePageBeforeTheEndStillAsksTheServerWhichDecides) {
    for (bool payCenter : {false, true}) {
        SCOPED_TRACE(payCenter ? "pay center" : "game server");
        server->Reset(true);
        StartGame({{"isPayCenter", payCenter}});
        Window().Show(SandboxPackage(1));
        Window().OnCharge("paypal");
        ASSERT_TRUE(PageShown());
        Pane().OnClose(true);  // the toolbar's close button, nothing paid
        // Either buyStatus 3 or a text in the window ends the wait.
        ASSERT_TRUE(Pump([this] { return Pane().buyStatus == 3 || !Window().status().empty(); }));
        const std::string path =
            payCenter ? "/api/v1/client/orders/query" : "/api/charge/webview/commit";
        EXPECT_EQ(Hits(path), 1);
        // Still open at the server: nothing is decided, the order waits for the next start.
        EXPECT_EQ(successes + failures, 0);
        EXPECT_EQ(Orders().Unsettled().size(), 1u);
        EXPECT_EQ(View(), nullptr) << "the view is torn down";
        StopGame();
    }
}

TEST_F(ExactlyOnce, ARepeatedSuccessCreditsNothingAndTheMarkIsSavedWithTheCoins) {
    const std::string store = Store("repeat");
    StartWith(store);
    const int before = Coins();
    PayUntilTheMarker();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Coins(), before + 550);
    // A copy, so the ids stay as they were while the calls below work on the book.
    const ChargeOrder order = Orders().orders().back();
    EXPECT_EQ(order.state, ChargeOrder::Credited);
    // An order can be named by either of its ids, and a credited one refuses a second credit under
    // both as well as a later failure.
    EXPECT_FALSE(Orders().Credit(order.app_order_id));
    EXPECT_FALSE(Orders().Credit(order.order_id));
    EXPECT_FALSE(Orders().Fail(order.app_order_id));
    EXPECT_EQ(Coins(), before + 550);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    // What is on disk now, without a clean exit: both the coins and the mark.
    hx::SqlitePrefs disk(store);
    EXPECT_EQ(disk.GetInt("Coins"), before + 550);
    EXPECT_NE(disk.GetString(hexpop::ChargeOrders::PrefsKey).find("\"credited\""),
              std::string::npos);
}

TEST_F(ExactlyOnce, TheStartUpCheckSettlesEachOrderAnEarlierRunLeftOpenOnce) {
    const std::string store = Store("startup");
    StartWith(store, {{"isPayCenter", true}});
    const int before = Coins();
    // Three purchases cut short: one paid, one cancelled, one never finished; a fourth that
    // no server ever numbered.
    std::vector<std::string> orderNos;
    for (int i = 0; i < 3; ++i) {
        Window().Show(SandboxPackage(1));
        Window().OnCharge("paypal");
        ASSERT_TRUE(PageShown());
        // The newest entry is the last one, so orderNos keeps the order of the purchases: 0 will
        // be paid, 1 cancelled, 2 left open.
        orderNos.push_back(Orders().Unsettled().back().order_no);
        Pane().webView.reset();  // as if the game died on the page
        Pane().gameObject().SetActive(false);
    }
    // It gets no order_no, so there is nothing to ask the server about; the start-up check has to
    // fail it by itself.
    ChargeOrder lost;
    lost.app_order_id = "2026-6-15-1-123456-1";
    lost.server = "paycenter";
    lost.commodity = SandboxPackage(3);
    ASSERT_TRUE(Orders().Open(lost));
    StopGame();
    // Both buttons are pressed while no game runs, so only the next start-up check can learn of
    // them.
    EXPECT_FALSE(PressOutside("paypal", "approve", orderNos[0]).empty());
    EXPECT_FALSE(PressOutside("paypal", "cancel", orderNos[1]).empty());

    StartWith(store, {{"isPayCenter", true}});
    ASSERT_TRUE(Pump([this] { return !Orders().checking(); }));
    // Package 1 brings 100 coins, and only the first order was approved.
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 2) << "the cancelled one and the one never numbered";
    ASSERT_EQ(Orders().Unsettled().size(), 1u);
    EXPECT_EQ(Orders().Unsettled()[0].order_no, orderNos[2]);
    EXPECT_EQ(Orders().Unsettled()[0].checks, 1);
    // One query for each of the three numbered orders and none for the lost one. The count
    // includes the first run, which sent no query because its pages vanished without being closed.
    EXPECT_EQ(Hits("/api/v1/client/orders/query"), 3);

    // Paid later in the browser; the next start credits it, the one after that nothing.
    EXPECT_FALSE(PressOutside("paypal", "approve", orderNos[2]).empty());
    StopGame();
    StartWith(store, {{"isPayCenter", true}});
    ASSERT_TRUE(Pump([this] { return !Orders().checking(); }));
    EXPECT_EQ(Coins(), before + 200);
    // The counters restart with each StartGame, so this is the one credit of this start, while the
    // balance adds up to 100 + 100.
    EXPECT_EQ(successes, 1);
    StopGame();
    StartWith(store, {{"isPayCenter", true}});
    Frames(60);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(ExactlyOnce, APaidOrderNobodyTakesCoinsForWaitsForTheNextStart) {
    const std::string store = Store("nobody");
    StartWith(store);
    const int before = Coins();
    PayUntilTheMarker();
    // The test's own counter would otherwise be a taker of the callback, and the order would not
    // be left without one.
    StopCounting();
    hexpop::GameManager::instance()->SetEnabled(false);  // nobody listens for charges
    ASSERT_TRUE(Pump([this] { return Pane().buyStatus == 3; }));
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Orders().Unsettled().size(), 1u);
    StopGame();
    // The restart creates the game's objects again, so charges have a listener once more and the
    // waiting order is credited.
    StartWith(store);
    ASSERT_TRUE(Pump([this] { return Orders().Unsettled().empty(); }));
    EXPECT_EQ(Coins(), before + 550);
}

TEST_F(ExactlyOnce, AStoredBookThatCannotBeReadIsKeptAsideAndTheGameGoesOn) {
    const std::string store = Store("broken");
    {
        // Lives in its own block so that the store is closed before the game opens the same file.
        hx::SqlitePrefs prefs(store);
        // JSON cut off in the middle of an object, so parsing has to fail.
        prefs.SetString(hexpop::ChargeOrders::PrefsKey, "[{\"app_order_id\": 12,");
        prefs.Save();
    }
    StartWith(store);
    EXPECT_TRUE(Orders().orders().empty());
    EXPECT_TRUE(Logged("ChargeOrdersUnreadable"));
    // The unreadable text is kept unchanged under a second key, and the purchase below shows that
    // the emptied book takes new orders.
    EXPECT_EQ(engine->prefs().GetString(hexpop::ChargeOrders::BrokenPrefsKey),
              "[{\"app_order_id\": 12,");
    PayUntilTheMarker();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(successes, 1);
}

}  // namespace

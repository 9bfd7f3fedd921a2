/*
 * Puts a fault on one server path at a time and checks the state a purchase is left in. A launch
 * that fails is final: one failure callback, no coins and no open order. A confirmation that gets
 * no usable answer decides nothing, so the order stays open without a callback until a start with
 * the fault removed credits it. The case tables also fix how many requests the client sends, which
 * is compared with the server's hit count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::testing::SandboxPackage;
using Mode = hexpop::sandbox::EFaultMode;

// A fault on one path of one server, and the attempts the client makes against it.
struct Case {
    const char* name;
    bool payCenter;
    std::string path;
    Mode mode;
    // All requests to the path, the first included: 5 means one try and four repeats.
    int attempts;
};

class Faults : public hexpop::testing::DepositFixture {
protected:
    // Each case name gives its own file, emptied first, so no case starts from another's coins or
    // orders.
    std::string StorePath(const std::string& name) {
        const std::string dir = ::testing::TempDir() + "deposit-faults/";
        std::filesystem::create_directories(dir);
        const std::string path = dir + name + ".db";
        std::filesystem::remove(path);
        return path;
    }
    void Restart(const std::string& store, const nlohmann::json& config) {
        // The old engine, which owns the open store, is destroyed before the same file is opened
        // again. The start also sets the callback counters back to zero.
        StopGame();
        StartGame(config, std::make_unique<hx::SqlitePrefs>(store));
    }
};

TEST_F(Faults, ALaunchThatFailsEndsInOneFailureCallbackWithoutCoinsAfterItsAttempts) {
    // Only the silent pay center is asked again at launch; an error status or garbage ends the
    // attempt at once on both servers.
    const Case cases[] = {
        {"game server 500", false, "/api/charge/create/", Mode::Http500, 1},
        {"game server garbage", false, "/api/charge/create/", Mode::Malformed, 1},
        {"game server silent", false, "/api/charge/create/", Mode::Drop, 1},
        {"pay center 500", true, "/api/v1/payments/paypal", Mode::Http500, 1},
        {"pay center garbage", true, "/api/v1/payments/paypal", Mode::Malformed, 1},
        {"pay center silent", true, "/api/v1/payments/paypal", Mode::Drop, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Reset(true);
        Fault(c.path, c.mode);
        StartGame({{"isPayCenter", c.payCenter}});
        const int before = Coins();
        Window().Show(SandboxPackage(1));
        Window().OnCharge("paypal");
        // The longer limit leaves room for the case with five attempts.
        ASSERT_TRUE(Pump([this] { return failures > 0; }, 20));
        // Half a second of game time in which a second failure callback would show up and break
        // the exact count below.
        Frames(30);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(Hits(c.path), c.attempts);
        EXPECT_TRUE(Orders().Unsettled().empty());
        EXPECT_EQ(Window().status(), "The payment could not be started. Please try again.");
        EXPECT_FALSE(Window().launching()) << "PayPal can be pressed again";
        EXPECT_TRUE(Logged("ShowNotification = <color=#00FFDFFF>Failed</color>"));
        StopGame();
    }
}

TEST_F(Faults, AConfirmationWithoutAnAnswerLeavesTheOrderOpenAndTheNextStartCreditsItOnce) {
    // The game server's commit is repeated after a 500 as well as after silence, while the pay
    // center's query is repeated only after silence.
    const Case cases[] = {
        {"game server silent", false, "/api/charge/webview/commit", Mode::Drop, 5},
        {"game server 500", false, "/api/charge/webview/commit", Mode::Http500, 5},
        {"pay center silent", true, "/api/v1/client/orders/query", Mode::Drop, 5},
        {"pay center 500", true, "/api/v1/client/orders/query", Mode::Http500, 1},
        {"pay center garbage", true, "/api/v1/client/orders/query", Mode::Malformed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Reset(true);
        const std::string store = StorePath(c.name);
        StartGame({{"isPayCenter", c.payCenter}}, std::make_unique<hx::SqlitePrefs>(store));
        const int before = Coins();
        Fault(c.path, c.mode);
        Window().Show(SandboxPackage(2));
        Window().OnCharge("paypal");
        ASSERT_TRUE(PageShown());
        ASSERT_TRUE(View()->Press("pay"));
        ASSERT_TRUE(Pump(
            [&] {
                // All three must hold in the same frame: the last expected attempt has reached the
                // server, the pane has closed, and buyStatus is at least 2.
                return Hits(c.path) == c.attempts && !Pane().gameObject().activeSelf() &&
                       Pane().buyStatus >= 2;
            },
            30));
        Frames(30);
        // Paid at the server, unknown here: no callback yet, the window says so.
        EXPECT_EQ(successes + failures, 0);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(Orders().Unsettled().size(), 1u);
        EXPECT_EQ(Window().status(),
                  "The payment is not confirmed yet. If you paid, your coins arrive the next time "
                  "the game starts.");

        // Must come before the restart, or the start-up check would run into the same fault and
        // leave the order open again.
        server->faults().Clear();
        Restart(store, {{"isPayCenter", c.payCenter}});
        ASSERT_TRUE(Pump([this] { return Orders().Unsettled().empty(); }));
        EXPECT_EQ(Coins(), before + 550);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        // A third start on the same store finds the order settled, so the balance stays and no
        // callback is raised.
        Restart(store, {{"isPayCenter", c.payCenter}});
        Frames(60);
        EXPECT_EQ(Coins(), before + 550) << "credited once, across any number of starts";
        EXPECT_EQ(successes, 0);
        StopGame();
    }
}

}  // namespace

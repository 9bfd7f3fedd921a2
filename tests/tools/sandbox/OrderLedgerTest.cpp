/*
 * Works on the order ledger directly, with no server around it. An order is created, moved to
 * Paying and from there to one of three ends, and its coins can be taken once after PaySuccess.
 * Where no file matters the ledger is opened as ":memory:", so each such test starts with no
 * orders. The last two tests open real paths, to show what survives a reopening and how a failure
 * to open is reported.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/sandbox/OrderLedger.h"
#include "tools/sandbox/SandboxConfig.h"

namespace {

using namespace hexpop::sandbox;

// Fills an order with plausible values and leaves its status at the default. The number serves as
// appOrderId too, so two orders made with different numbers are not taken for a retry of the same
// launch.
Order NewOrder(const std::string& no, long long coins = 100) {
    Order o;
    o.orderNo = no;
    o.appOrderId = no;
    o.service = "game";
    o.channel = "paypal";
    o.chargeId = 1;
    o.amount = 0.99;
    o.currency = "USD";
    o.coins = coins;
    o.createdAt = 10;
    return o;
}

TEST(SandboxLedger, MovesEachOrderThroughItsStatesOnce) {
    struct Case {
        std::vector<EOrderState> path;  // moves after creation
        std::vector<ETransition> results;
        EOrderState final;
    };
    using S = EOrderState;
    using T = ETransition;
    // results[i] is the answer to path[i], so both lists need the same length. In the fourth case
    // the second PaySuccess is AlreadyThere, because the order is in that state, while the
    // PayCancel after it is Refused, because a paid order is finished.
    const Case cases[] = {
        {{S::Paying, S::PaySuccess}, {T::Applied, T::Applied}, S::PaySuccess},
        {{S::Paying, S::PayCancel}, {T::Applied, T::Applied}, S::PayCancel},
        {{S::Paying, S::PayFailed}, {T::Applied, T::Applied}, S::PayFailed},
        // Repeated confirmations are idempotent; a finished order never changes.
        {{S::Paying, S::PaySuccess, S::PaySuccess, S::PayCancel, S::Paying},
         {T::Applied, T::Applied, T::AlreadyThere, T::Refused, T::Refused},
         S::PaySuccess},
        {{S::Paying, S::PayCancel, S::PaySuccess},
         {T::Applied, T::Applied, T::Refused},
         S::PayCancel},
        // Skipping Paying is not a move.
        {{S::PaySuccess}, {T::Refused}, S::Creat},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new ledger for each case keeps the orders of one from affecting another.
        OrderLedger ledger(":memory:");
        const std::string no = std::to_string(n++) + "o";
        ledger.Create(NewOrder(no));
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            EXPECT_EQ(ledger.Move(no, c.path[i], 50), c.results[i]) << no << " step " << i;
        }
        // The answers alone would not show whether a refused move had changed the order all the
        // same.
        EXPECT_EQ(ledger.Find(no)->status, c.final) << no;
    }
    OrderLedger ledger(":memory:");
    // An unknown order is told by the return value, not by an exception.
    EXPECT_EQ(ledger.Move("missing", EOrderState::Paying, 1), ETransition::UnknownOrder);
}

TEST(SandboxLedger, ReportsTheCoinsOfASuccessfulOrderOnce) {
    OrderLedger ledger(":memory:");
    ledger.Create(NewOrder("a", 100));
    ledger.Create(NewOrder("b", 550));
    EXPECT_EQ(ledger.TakeCoins("a"), 0);  // not paid yet
    ledger.Move("a", EOrderState::Paying, 1);
    ledger.Move("a", EOrderState::PaySuccess, 2);
    EXPECT_EQ(ledger.TakeCoins("a"), 100);
    EXPECT_EQ(ledger.TakeCoins("a"), 0);
    EXPECT_EQ(ledger.Find("a")->status, EOrderState::PaySuccess);
    EXPECT_EQ(ledger.Find("a")->payAt, 2);
    // The argument is a starting amount to which the coins of paid orders are added: 7 + 100 =
    // 107. Order "a" still counts after its coins were taken; counting "b" as well would give 657.
    EXPECT_EQ(ledger.Balance(7), 107);  // b is unpaid
}

TEST(SandboxLedger, ConcurrentConfirmationsMoveAnOrderOnce) {
    OrderLedger ledger(":memory:");
    ledger.Create(NewOrder("c", 100));
    // Done before the threads start, so that they compete for one single step, from Paying to
    // PaySuccess.
    ledger.Move("c", EOrderState::Paying, 1);
    std::atomic<int> applied{0};
    std::atomic<long long> coins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Every thread moves first and takes second, so the order is paid by the time any of
            // them asks for coins. One Move is Applied and one TakeCoins gives 100; the other
            // seven add 0, which makes the sum 100.
            if (ledger.Move("c", EOrderState::PaySuccess, 2) == ETransition::Applied) ++applied;
            coins += ledger.TakeCoins("c");
        });
    }
    // The threads use ledger and the counters by reference, so they must be finished before the
    // totals are read and the locals go away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(applied.load(), 1);
    EXPECT_EQ(coins.load(), 100);
}

TEST(SandboxLedger, ARetriedLaunchGetsTheOrderItAlreadyOpened) {
    OrderLedger ledger(":memory:");
    Order first = NewOrder("PC1");
    first.service = "paycenter";
    first.appOrderId = "2026-6-15-1-123456-15000";
    bool created = false;
    ledger.Create(first, &created);
    EXPECT_TRUE(created);
    Order again = first;
    // Service and appOrderId stay the same and mark this as the same launch; only the order number
    // is new.
    again.orderNo = "PC2";
    // Create returns the order that is stored, which need not be the one passed in. A caller has
    // to go on with the returned number, here PC1, as PC2 was not kept.
    const Order got = ledger.Create(again, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(got.orderNo, "PC1");
    EXPECT_EQ(ledger.All().size(), 1u);
}

TEST(SandboxLedger, KeepsOrdersInItsFileAcrossRestarts) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("hexpop-sandbox-ledger-" + std::to_string(::getpid()) + ".db");
    // Process ids are reused, so a file left by an earlier run could bear this name and already
    // hold the order.
    std::filesystem::remove(path);
    {
        // The inner block ends this ledger's life before the next one opens the file, which stands
        // in for a restart.
        OrderLedger ledger(path.string());
        ledger.Create(NewOrder("kept"));
        ledger.Move("kept", EOrderState::Paying, 1);
        ledger.Move("kept", EOrderState::PaySuccess, 2);
        EXPECT_EQ(ledger.TakeCoins("kept"), 100);
    }
    {
        OrderLedger ledger(path.string());
        ASSERT_TRUE(ledger.Find("kept"));
        EXPECT_EQ(ledger.Find("kept")->status, EOrderState::PaySuccess);
        EXPECT_EQ(ledger.TakeCoins("kept"), 0);  // already reported before the restart
    }
    // Readable by its owner only, and so stays a file that was opened up.
    namespace fs = std::filesystem;
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(path).permissions(), ownerOnly);
    // Opens the file up to other readers, so that the next line has to narrow an existing file and
    // not just create a new one properly.
    fs::permissions(path, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    OrderLedger again(path.string());
    EXPECT_EQ(fs::status(path).permissions(), ownerOnly);
    std::filesystem::remove(path);
}

TEST(SandboxLedger, AnUnopenableFileIsAClearError) {
    // The folders in this path do not exist either. The constructor has to throw, so that no
    // ledger without storage comes into being.
    EXPECT_THROW(OrderLedger("/nonexistent-dir/sub/ledger.db"), SandboxError);
}

}  // namespace

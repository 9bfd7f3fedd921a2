/*
 * Drives orders through a ChargeOrders book in a fresh engine and watches the outcome in three
 * places: the success and fail callbacks, the prefs, and each order's stored state. An order has
 * to be opened first; Credit, Fail or Settle may then move it on, and once settled it raises no
 * further callback. The fixture puts the configuration and the book on one game object and records
 * product ids as callbacks arrive. The last test stands apart, building the deposit window in an
 * engine of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "payment/FunctionDefine.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositLayouts.h"
#include "payment/utils/HelperFuncs.h"

namespace {

using hexpop::ChargeOrder;
using hexpop::ChargeOrders;
using hexpop::Commodity;
using hexpop::EChargeOutcome;

// A book of orders in a fresh engine, and the charge callbacks it raises.
class Book : public ::testing::Test {
protected:
    // Both listeners are attached before any test opens an order, so no callback can go
    // unrecorded.
    void SetUp() override {
        hexpop::FunctionDefine::SetConfigPath(HEXPOP_SOURCE_DIR "/config/payment.json");
        auto* root = hx::GameObject::Create("Netloom");
        config = root->AddComponent<hexpop::FunctionDefine>();
        config->chargeSuccessCallBackParams1.Add([this](const Commodity& c) {
            credited.push_back(c.productID);
            // The game manager's way: the coins and a save.
            engine.prefs().SetInt("Coins", engine.prefs().GetInt("Coins") + 100);
            engine.prefs().Save();
        });
        config->chargeFailCallBackParams1.Add(
            [this](const Commodity& c) { failed.push_back(c.productID); });
        orders = root->AddComponent<ChargeOrders>();
    }
    static ChargeOrder Order(const std::string& id, const std::string& product = "coins_100") {
        ChargeOrder o;
        o.app_order_id = id;
        o.server = "paycenter";
        o.commodity.productID = product;
        return o;
    }

    // The engine is declared first, so it exists before SetUp creates objects in it. The two
    // pointers below are borrowed, and the fixture never deletes them.
    hx::Engine engine;
    hexpop::FunctionDefine* config = nullptr;
    ChargeOrders* orders = nullptr;
    std::vector<std::string> credited;
    std::vector<std::string> failed;
};

TEST_F(Book, AnOrderIsWrittenDownBeforeItsFirstRequestAndSettledOnce) {
    ASSERT_TRUE(orders->Open(Order("A")));
    EXPECT_FALSE(orders->Open(Order("A"))) << "ids are unique";
    EXPECT_FALSE(orders->Open(Order(""))) << "and present";
    // The quotes are part of the search, so only a whole string A matches, not a letter inside
    // another word. Nothing but Open has succeeded yet, so Open itself must have stored the order.
    EXPECT_NE(engine.prefs().GetString(ChargeOrders::PrefsKey).find("\"A\""), std::string::npos);
    orders->SetOrderNo("A", "PC1");
    EXPECT_EQ(orders->Find("PC1")->app_order_id, "A") << "found by any of its ids";
    // Credited under PC1 and then tried again under A: both ids lead to the same record, so
    // switching ids can't pay out twice.
    EXPECT_TRUE(orders->Credit("PC1"));
    EXPECT_FALSE(orders->Credit("A")) << "a repeated success credits nothing";
    EXPECT_FALSE(orders->Fail("A"));
    EXPECT_FALSE(orders->Credit("unknown"));
    EXPECT_EQ(credited, std::vector<std::string>{"coins_100"});
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(engine.prefs().GetInt("Coins"), 100);
    EXPECT_TRUE(orders->Unsettled().empty());
}

TEST_F(Book, TheServersStateDecidesAndAnOpenOrderStaysOpen) {
    struct Case {
        int state;
        EChargeOutcome outcome;
        const char* stored;
    } cases[] = {
        {3, EChargeOutcome::Paid, ChargeOrder::Credited},
        {2, EChargeOutcome::NotPaid, ChargeOrder::Failed},
        {9, EChargeOutcome::NotPaid, ChargeOrder::Failed},
        {5, EChargeOutcome::NotPaid, ChargeOrder::Failed},
        {1, EChargeOutcome::Undecided, ChargeOrder::Started},
        {0, EChargeOutcome::Undecided, ChargeOrder::Started},
        {4, EChargeOutcome::Undecided, ChargeOrder::Started},
        {-1, EChargeOutcome::Undecided, ChargeOrder::Started},
    };
    int n = 0;
    for (auto& c : cases) {
        // A fresh id for each case, O0 to O7, because Open refuses one it already holds.
        const std::string id = "O" + std::to_string(n++);
        ASSERT_TRUE(orders->Open(Order(id)));
        EXPECT_EQ(orders->Settle(id, c.state), c.outcome) << c.state;
        EXPECT_EQ(orders->Find(id)->state, c.stored) << c.state;
    }
    // Of the eight states one is paid and three are not paid; the four undecided ones must raise
    // neither callback.
    EXPECT_EQ(credited.size(), 1u);
    EXPECT_EQ(failed.size(), 3u);
}

TEST_F(Book, OnlyTheLatestSettledOrdersAreKept) {
    // Five more orders than the book keeps are settled, so the oldest five, S0 to S4, drop out and
    // S5 becomes the oldest one left.
    for (size_t i = 0; i < ChargeOrders::KeepSettled + 5; ++i) {
        const std::string id = "S" + std::to_string(i);
        ASSERT_TRUE(orders->Open(Order(id)));
        orders->Fail(id);
    }
    ASSERT_TRUE(orders->Open(Order("open")));
    // The open order comes on top of the settled limit, hence the one extra.
    EXPECT_EQ(orders->orders().size(), ChargeOrders::KeepSettled + 1);
    EXPECT_EQ(orders->Find("S0"), nullptr);
    EXPECT_NE(orders->Find("S5"), nullptr);
    EXPECT_EQ(orders->Unsettled().size(), 1u) << "an open order is never dropped";
}

TEST(DepositWindow, TheContactLinkIsAMailToTheSupportMailboxWithTheInstallsDetails) {
    hx::Engine engine;
    hexpop::FunctionDefine::SetConfigPath(HEXPOP_SOURCE_DIR "/config/payment.json");
    hx::GameObject::Create("Netloom")->AddComponent<hexpop::FunctionDefine>();
    hexpop::BuildDepositInfoUI();
    auto* window = hexpop::DepositInfoUI::Instance();
    const std::string link = window->ServiceEmailLink();
    const std::string id = std::to_string(hexpop::HelperFuncs::GetUserId());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The text is percent-encoded: %20 is a space, %3A a colon and %0A a line break.
    EXPECT_EQ(link.rfind("mailto:support@hexpop.example?subject=Contact%20us&body=ID%3A" + id +
                             "%0AVersion%3A",
                         0),
              0u)
        << link;
    EXPECT_NE(link.find("%0A------------------------------%0APlease%20tell%20us%20how%20can%20we%20"
                        "help%20you%3A%0A"),
              std::string::npos)
        << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    window->OnContactUsBtn();
    // Comparing the whole list also proves that one press opens exactly one address.
    EXPECT_EQ(hx::Platform::Current().openedUrls, std::vector<std::string>{link});
}

}  // namespace

/*
 * Drives the card form against the sandbox server and checks the outcome by the player's coins,
 * the success and failure counts, the sandbox's ledger and what is left on screen. Each test
 * starts the game, then lets PayByCard go from the deposit window to the form and confirm it. The
 * card number decides what follows: a 3-D Secure page in the view, an answer without a page, or a
 * page opened in the browser. The server works over several frames, so the tests pump frames until
 * a condition holds before they compare results.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::testing::SandboxPackage;
using State = hexpop::sandbox::EOrderState;

class CardPath : public hexpop::testing::DepositFixture {
protected:
    // The deposit window's card channel, the form filled in and confirmed.
    void PayByCard(const std::string& number) {
        Window().Show(SandboxPackage(2));
        // Choosing the channel swaps the two windows: the form must be up and the deposit window
        // hidden before any field is filled.
        Window().OnCharge("credit_card");
        ASSERT_TRUE(Form().gameObject().activeSelf());
        ASSERT_FALSE(Window().gameObject().activeSelf());
        FillCard(number);
        // The confirm button has to accept a click once the fields are filled; on failure the
        // form's checkCount is printed.
        ASSERT_TRUE(Form().btn_confirm->interactable()) << Form().checkCount;
        Form().btn_confirm->Click();
    }
};

TEST_F(CardPath, TheThreeDSecurePageGetsThePayCentersHelperAndAPaidOrderClosesTheForm) {
    StartGame();
    const int before = Coins();
    PayByCard("4111 1111 1111 1111");
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(View()->page().title, "3-D Secure");
    Frames(2);  // the helper is added as the page finishes
    ASSERT_EQ(View()->addedScripts().size(), 1u);
    EXPECT_NE(View()->addedScripts()[0].find("function all()"), std::string::npos)
        << "deciphered with the app secret and decoded from Base64";
    // The helper carries the code set in the sandbox's configuration, the same value typed by hand
    // below.
    EXPECT_NE(View()->addedScripts()[0].find(sandboxConfig.threeDSecureCode), std::string::npos);
    // Adding the helper defines all(); this separate script calls it after a second, so both have
    // to reach the view.
    EXPECT_EQ(View()->evaluatedScripts(), std::vector<std::string>{"setTimeout(all,1000);"});
    // What the helper does in a real view: the code in its field, then Pay.
    ASSERT_TRUE(View()->SetFieldValue("otp", sandboxConfig.threeDSecureCode));
    ASSERT_TRUE(View()->Press("pay"));
    ASSERT_TRUE(Settled());
    // Package 2 is worth 550 coins, so a player with 100 would end with 650.
    EXPECT_EQ(Coins(), before + 550);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(Form().gameObject().activeSelf());
    EXPECT_FALSE(Window().gameObject().activeSelf()) << "a paid card does not reopen the window";
    EXPECT_EQ(Ledger().at(0).status, State::PaySuccess);
    EXPECT_EQ(Ledger().at(0).channel, "credit_card");
}

TEST_F(CardPath, AWrongOneTimeCodeFailsTheOrderWithoutCoins) {
    StartGame();
    const int before = Coins();
    PayByCard("4111111111111111");
    ASSERT_TRUE(PageShown());
    // This relies on the sandbox being configured with a code other than this one.
    ASSERT_TRUE(View()->SetFieldValue("otp", "000000"));
    ASSERT_TRUE(View()->Press("Pay"));
    ASSERT_TRUE(Settled());
    // The order is settled by now, so unchanged coins mean a refusal and not an answer still on
    // its way.
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Form().gameObject().activeSelf()) << "the form stays for another try";
    EXPECT_EQ(Form().status(), "The payment did not go through.");
}

TEST_F(CardPath, TestCardsFinishAtOnceOrAreDeclinedOrWantMoreFields) {
    struct Case {
        const char* number;
        int successes;
        int failures;
        // The server's state is listed apart from the game's result because they can differ: in
        // the last case the game counts a failure while the ledger still says Paying.
        State ledger;
    } cases[] = {
        {"5555555555554444", 1, 0, State::PaySuccess},  // "complete"
        {"4000000000000002", 0, 1, State::PayFailed},   // declined
        {"4000000000000077", 0, 1, State::Paying},      // "wait_form"
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The counts and the ledger size below are per case, not running totals, so each round
        // needs an emptied server and a newly started game.
        server->Reset(true);
        StartGame();
        const int before = Coins();
        PayByCard(c.number);
        // An empty list of unsettled orders does not by itself show that the form has finished
        // launching, so both are awaited.
        ASSERT_TRUE(Pump([this] { return Orders().Unsettled().empty() && !Form().launching(); }));
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(Coins(), before + (c.successes ? 550 : 0));
        ASSERT_EQ(Ledger().size(), 1u);
        EXPECT_EQ(Ledger()[0].status, c.ledger);
        EXPECT_EQ(View(), nullptr) << "no page was needed";
        // The form closes on success and stays open in the two cases that fail.
        EXPECT_EQ(Form().gameObject().activeSelf(), c.successes == 0);
        StopGame();
    }
}

TEST_F(CardPath, ABrowserPaymentIsConfirmedWhenTheGameComesBack) {
    StartGame();
    const int before = Coins();
    PayByCard("4000000000003220");
    ASSERT_TRUE(Pump([this] { return Form().IsBrowserMode; }));
    const auto& opened = hx::Platform::Current().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/pay/3ds?order_no="), std::string::npos);
    // Back before paying: still open, asked again next time.
    engine->SetFocus(false);
    engine->SetFocus(true);
    // One return to the game asks the server once; the frames after it leave time for the answer
    // to be handled before nothing is found settled.
    ASSERT_TRUE(Pump([this] { return Hits("/api/v1/client/orders/query") == 1; }));
    Frames(10);
    EXPECT_EQ(successes + failures, 0);
    EXPECT_TRUE(Form().IsBrowserMode);
    // Paid in the browser, then back.
    const std::string orderNo = Orders().Unsettled().at(0).order_no;
    // The approval goes to the sandbox without passing through the game's view, so the order
    // number is read first, while the order is still unsettled.
    EXPECT_FALSE(PressOutside("3ds", "approve", orderNo, sandboxConfig.threeDSecureCode).empty());
    engine->SetFocus(false);
    engine->SetFocus(true);
    ASSERT_TRUE(Pump([this] { return successes == 1; }));
    EXPECT_EQ(Coins(), before + 550);
    EXPECT_FALSE(Form().IsBrowserMode);
    EXPECT_FALSE(Form().gameObject().activeSelf());
}

TEST_F(CardPath, NoCardFieldReachesTheLogOrThePreferencesAndTheFormEmptiesWhenHidden) {
    StartGame();
    PayByCard("4111 1111 1111 1111");
    ASSERT_TRUE(PageShown());
    Form().CloseUI();
    for (auto* f : Form().Fields()) EXPECT_EQ(f->Value(), "");
    // The number was typed with spaces, so it is looked for both joined and as typed.
    for (const std::string& line : logs) {
        EXPECT_EQ(line.find("4111111111111111"), std::string::npos) << line;
        EXPECT_EQ(line.find("4111 1111"), std::string::npos) << line;
        EXPECT_EQ(line.find("03/29"), std::string::npos) << line;
    }
    for (auto& [key, value] : engine->prefs().values()) {
        // Preferences hold values of several types; get_if gives null for those that are not
        // strings, and they are skipped.
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        EXPECT_EQ(text->find("4111"), std::string::npos) << key;
        EXPECT_EQ(text->find("03/29"), std::string::npos) << key;
        EXPECT_EQ(text->find("Lovelace"), std::string::npos) << key;
    }
}

}  // namespace

/*
 * Plays text scripts through the whole game and judges each run by the JSON lines it prints and by
 * the sandbox's ledger. RunText returns the raw output, Run parses it into lines, and Pages and
 * Logs pick out the web page steps and the log texts. Scripts that should succeed must leave Logs
 * empty, while the failing ones are compared with the exact error texts. Tests about typed secrets
 * keep the raw text, so that a leak in any field of any line is found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/SimTestSupport.h"
#include "tests/integration/deposit/DepositFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using State = hexpop::sandbox::EOrderState;

// A file that cannot be opened gives an empty string and no error, which is why callers assert
// that the script is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Scripted runs of the whole game against the in-process sandbox.
class ScriptedPurchase : public hexpop::testing::DepositFixture {
protected:
    std::vector<Json> Run(const std::string& script, bool payCenter) {
        return simtest::Lines(RunText(script, payCenter));
    }
    std::string RunText(const std::string& script, bool payCenter) {
        hexpop::app::SimOptions o = simtest::Options(script);
        // The config is written for each run because it carries the running server's address and
        // the chosen route.
        o.game.paymentConfig = hexpop::testing::WritePaymentConfig(
            server->BaseUrl(), "scripted-payment.json", {{"isPayCenter", payCenter}});
        return simtest::RunToText(o);
    }
    // "started /pay/paypal", "finished 200 /pay/paypal PayPal Sandbox", ...
    std::vector<std::string> Pages(const std::vector<Json>& lines) const {
        std::vector<std::string> out;
        for (const Json& l : lines) {
            // The type is tested first because only then is the line known to be a web step:
            // reading a missing key from a const Json is undefined. Other web actions, such as
            // "typed", are skipped.
            if (l["type"] != "web" || (l["action"] != "started" && l["action"] != "finished"))
                continue;
            std::string url = l["url"];
            // Cutting off the server's address lets the expected texts hold wherever the sandbox
            // listens. It relies on each url starting with that address.
            url = url.substr(server->BaseUrl().size());
            // The path comes before the status, as in "finished /pay/paypal 200 PayPal Sandbox".
            std::string page = l["action"].get<std::string>() + " " + url;
            if (l["action"] == "finished")
                page += " " + std::to_string(l["status"].get<int>()) + " " +
                        l["title"].get<std::string>();
            out.push_back(page);
        }
        return out;
    }
    static std::vector<std::string> Logs(const std::vector<Json>& lines) {
        std::vector<std::string> out;
        for (const Json& l : lines)
            if (l["type"] == "log") out.push_back(l["text"]);
        return out;
    }
};

TEST_F(ScriptedPurchase, TheDocumentedScriptsBuyCoinsThroughPaypalOnEitherServer) {
    struct Case {
        const char* script;
        int chargeId;  // the package the game server charged
        bool shop;     // bought from the coin shop, which closes after its fly-in
    };
    // Both scripts buy 550 coins for 4.99, but the game server knows the package by a different id
    // on each way: 2 outside the shop and 550 from it.
    for (const Case& c :
         {Case{"buy-coins-paypal.sim", 2, false}, Case{"buy-coins-shop.sim", 550, true}}) {
        const std::string script =
            ReadFile(std::string(HEXPOP_SOURCE_DIR) + "/docs/examples/" + c.script);
        ASSERT_FALSE(script.empty()) << c.script;
        for (bool payCenter : {false, true}) {
            SCOPED_TRACE(std::string(c.script) + (payCenter ? ", pay center" : ", game server"));
            // The same server serves all four runs, two scripts on two routes, so the ledger is
            // emptied for the size of 1 to hold in each.
            server->ledger().Clear();
            const auto lines = Run(script, payCenter);
            EXPECT_TRUE(Logs(lines).empty()) << Logs(lines).front();
            const std::vector<std::string> pages = Pages(lines);
            // Fatal, because the checks below index the first three entries.
            ASSERT_GE(pages.size(), 4u) << testing::PrintToString(pages);
            // rfind with position 0 matches only at the start, so this is a prefix test and
            // whatever follows is left open.
            EXPECT_EQ(pages[0].rfind("started /pay/paypal", 0), 0u) << pages[0];
            EXPECT_EQ(pages[1].rfind("finished /pay/paypal 200 PayPal Sandbox", 0), 0u) << pages[1];
            EXPECT_EQ(pages[2], "started /pay/paypal/approve");
            EXPECT_EQ(pages.back().rfind("finished /pay/return/", 0), 0u) << pages.back();
            // The game starts with 200 coins, the bonus adds 20 and the package 550, so the run
            // ends at 770.
            EXPECT_EQ(lines.back()["coins"], 200 + 20 + 550) << "the daily bonus and the package";
            ASSERT_EQ(Ledger().size(), 1u);
            EXPECT_EQ(Ledger()[0].status, State::PaySuccess);
            EXPECT_DOUBLE_EQ(Ledger()[0].amount, 4.99);
            if (!payCenter) {
                EXPECT_EQ(Ledger()[0].chargeId, c.chargeId);
            }
            if (c.shop) {
                EXPECT_EQ(lines.back()["popups"], Json::array()) << "the shop closed";
                int shopShown = 0;
                int shopClosed = 0;
                for (const Json& l : lines) {
                    if (l["type"] != "popup" || l["name"] != "CoinsShop") continue;
                    // The conditional picks which counter is incremented. Any action other than
                    // "show" counts as a close, so an unexpected one would break the check for
                    // exactly one.
                    ++(l["action"] == "show" ? shopShown : shopClosed);
                }
                EXPECT_EQ(shopShown, 1);
                EXPECT_EQ(shopClosed, 1);
            }
        }
    }
}

TEST_F(ScriptedPurchase, WebPressesThatCannotBeMadeAreErrorLinesAndCancelPaysNothing) {
    const auto lines =
        Run("web press Pay\n"
            "wait 1\npress MainMenu.playButton\nuntil map 5\n"
            "until DailyBonus 5\nwait 1\npress DailyBonus.collectButton\nwait 2\n"
            "press MapHud.buyCoinsEntry\nwait 2\n"
            "press CoinPackagesUI.packageButtons[0]\nwait 1\n"
            "press DepositInfoUI.OnPaypal\nuntil web /pay/paypal 10\nwait 0.5\n"
            "web press Pay with card\n"  // 16: no such button
            "web press Cancel\n"
            "until web /pay/return 10\nwait 2\n"
            "until web /pay/paypal/approve 0.5\n",  // 20: never went there
            false);
    const std::string page = server->BaseUrl() + "/pay/paypal";
    const std::vector<std::string> expected = {
        "script:1: web press Pay: no web page is open",
        "script:16: web press Pay with card: " + page +
            " has no link, button or submit with that text or id that a press can follow",
        "script:20: until web /pay/paypal/approve timed out",
    };
    // The whole list is compared, so an extra error fails the test as much as a missing one.
    EXPECT_EQ(Logs(lines), expected);
    EXPECT_EQ(lines.back()["coins"], 200 + 20) << "the daily bonus only";
    // Opening the page has already created the order, so a cancelled purchase still leaves one
    // entry, only not a paid one.
    ASSERT_EQ(Ledger().size(), 1u);
    EXPECT_NE(Ledger()[0].status, State::PaySuccess);
}

// A card typed into the game's card form and the one-time code into the bank's page: what
// was typed never reaches a line, only which field and how long.
TEST_F(ScriptedPurchase, TheDocumentedCardScriptTypesTheCodeIntoThe3DSecurePageAndPays) {
    const std::string script =
        ReadFile(std::string(HEXPOP_SOURCE_DIR) + "/docs/examples/buy-coins-card.sim");
    ASSERT_FALSE(script.empty());
    // The raw text is kept next to the parsed lines for the search for card data below.
    const std::string text = RunText(script, true);
    const auto lines = simtest::Lines(text);
    EXPECT_TRUE(Logs(lines).empty()) << Logs(lines).front();
    const std::vector<std::string> pages = Pages(lines);
    ASSERT_GE(pages.size(), 4u) << testing::PrintToString(pages);
    EXPECT_EQ(pages[0].rfind("started /pay/3ds", 0), 0u) << pages[0];
    EXPECT_EQ(pages[1].rfind("finished /pay/3ds 200 3-D Secure", 0), 0u) << pages[1];
    EXPECT_EQ(pages[2], "started /pay/3ds/approve");
    EXPECT_EQ(pages.back().rfind("finished /pay/return/", 0), 0u) << pages.back();
    std::vector<Json> typed;
    for (const Json& l : lines)
        if (l["type"] == "web" && l["action"] == "typed") typed.push_back(l);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0]["field"], "One-time code");
    // The length is reported in place of the typed code.
    EXPECT_EQ(typed[0]["length"], 6);
    EXPECT_EQ(lines.back()["coins"], 200 + 20 + 550) << "the daily bonus and the package";
    ASSERT_EQ(Ledger().size(), 1u);
    EXPECT_EQ(Ledger()[0].status, State::PaySuccess);
    // The shorter pieces catch other spellings: "4242 4242" is found in a number grouped by fours,
    // and the expiry is tried with and without its slash.
    for (const char* secret : {"4242424242424242", "4242 4242", "03/39", "0339"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " reached a line";
    for (const Json& l : lines) {
        // The one-time code is looked for only in the web and log lines, which report page steps
        // and script errors.
        if (l["type"] != "web" && l["type"] != "log") continue;
        EXPECT_EQ(l.dump().find(sandboxConfig.threeDSecureCode), std::string::npos) << l.dump();
    }
}

TEST_F(ScriptedPurchase, TypingThatCannotBeDoneIsAnErrorLineThatNeverShowsTheText) {
    const std::string text = RunText(
        "web type otp 918273\n"                               // 1: no page
        "type CreditCardUI.if_cardnumber 4111111111111111\n"  // 2: no card form
        "wait 1\npress MainMenu.playButton\nuntil map 5\n"
        "until DailyBonus 5\nwait 1\npress DailyBonus.collectButton\nwait 2\n"
        "press MapHud.buyCoinsEntry\nwait 2\n"
        "press CoinPackagesUI.packageButtons[0]\nwait 1\n"
        "type DepositInfoUI.OnPaypal 4111111111111111\n"  // 14: a button
        "press DepositInfoUI.OnPaypal\nuntil web /pay/paypal 10\nwait 0.5\n"
        "web type \"One-time code\" 918273\n"  // 18: the PayPal page has no such field
        "web press Cancel\nuntil web /pay/return 10\nwait 1\n",
        false);
    const auto lines = simtest::Lines(text);
    const std::string page = server->BaseUrl() + "/pay/paypal";
    const std::vector<std::string> expected = {
        "script:1: web type otp: no web page is open",
        "script:2: type CreditCardUI.if_cardnumber: no active CreditCardUI (active: "
        "AudioSettingsUI, MainMenu)",
        "script:14: type DepositInfoUI.OnPaypal: it holds no text field",
        "script:18: web type One-time code: " + page + " has no field with that name, id or label",
    };
    EXPECT_EQ(Logs(lines), expected);
    // The error lines name the target of the typing, so this makes sure that the text meant for it
    // is not repeated with it.
    for (const char* secret : {"918273", "4111111111111111"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " reached a line";
    EXPECT_EQ(lines.back()["coins"], 200 + 20) << "the daily bonus only";
}

}  // namespace

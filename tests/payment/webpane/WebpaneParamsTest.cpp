/*
 * Checks the decisions taken from a payment page's parameters: its channel and currency, whether
 * an address ends the payment, which script a page receives, and whether a page may open at all.
 * Most tests run a table of inputs against expected answers. Several addresses carry the wanted
 * text in their query or fragment, where it must not count. Scripts are delivered in Base64 and
 * become usable text only after DeBase64JS.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Base64.h"
#include "payment/webpane/WebpaneCanvas.h"
#include "payment/webpane/WebpaneParams.h"

namespace {

using hexpop::JavaScript;
using hexpop::WebpaneParams;

// For abc_123_x the cut falls at the second underscore, leaving abc_123. A leading underscore and
// a missing one both give an empty name.
TEST(WebpaneParams, ChannelNameIsTheOrderIdBeforeItsLastUnderscore) {
    struct Case {
        const char* orderId;
        const char* channel;
    } cases[] = {
        {"abc_123_x", "abc_123"}, {"paypal_GS12", "paypal"}, {"_x", ""}, {"abc", ""}, {"", ""}};
    for (auto& c : cases) {
        WebpaneParams p;
        p.order_id = c.orderId;
        EXPECT_EQ(p.ChannelName(), c.channel) << c.orderId;
        // ChannelName also writes its result into the channel field, so this check relies on the
        // call above.
        EXPECT_EQ(p.channel, c.channel) << "remembered";
    }
    WebpaneParams given;
    given.channel = "card";
    given.order_id = "paypal_1";
    // A channel that is already set wins; otherwise the order id would have given paypal.
    EXPECT_EQ(given.ChannelName(), "card");
    EXPECT_EQ(given.Currency(), "USD");
    given.currency = "EUR";
    EXPECT_EQ(given.Currency(), "EUR");
}

TEST(WebpaneParams, TheEndOfAPaymentIsReadFromTheAddressHostAndPathOnly) {
    WebpaneParams p;
    // The empty entry must be skipped: every address contains an empty string, so it would end the
    // payment on any page. The third entry spans host and path, which shows they are matched as
    // one text.
    p.sub_string = {"hexpop-pay-success", "", "pay.example/done"};
    struct Case {
        const char* url;
        bool end;
    } cases[] = {
        {"http://127.0.0.1:8870/pay/return/hexpop-pay-success?order_no=PC1", true},
        {"https://pay.example/done?x=1", true},
        {"https://evil.example/?x=pay.example/done", false},
        {"https://evil.example/page#hexpop-pay-success", false},
        {"http://127.0.0.1:8870/pay/paypal?next=hexpop-pay-success", false},
        {"", false},
        {"not an address", false},
    };
    for (auto& c : cases) EXPECT_EQ(p.CheckChargeEnd(c.url), c.end) << c.url;
}

TEST(WebpaneParams, ScriptsGoOnlyToTheFirstMatchingPageServedSafely) {
    WebpaneParams p;
    // Order matters: an address with /pay/3ds also contains /pay, and the earlier entry wins. The
    // empty pattern must match nothing, or the bank's front page would receive its script.
    p.javascripts = {{"/pay/3ds", "first"}, {"/pay", "second"}, {"", "never"}};
    struct Case {
        const char* url;
        const char* script;
    } cases[] = {
        {"https://bank.example/pay/3ds?order=1", "first"},
        {"http://127.0.0.1:8870/pay/3ds?order_no=PC1", "first"},
        {"https://bank.example/pay/other", "second"},
        {"http://bank.example/pay/3ds", ""},  // plain http off this machine
        {"https://evil.example/?u=/pay/3ds", ""},
        {"https://bank.example/", ""},
        {"file:///pay/3ds", ""},
    };
    for (auto& c : cases) EXPECT_EQ(p.CheckEvaluateJavaScript(c.url), c.script) << c.url;
    WebpaneParams none;
    EXPECT_EQ(none.CheckEvaluateJavaScript("https://bank.example/pay/3ds"), "");
}

TEST(WebpaneParams, DeliveredScriptsAreDecodedAndOnesThatAreNotBase64AreDropped) {
    hx::Engine engine;
    WebpaneParams p;
    // The space and the exclamation mark lie outside the Base64 alphabet, so the whole second
    // entry is removed rather than kept with an empty script.
    p.javascripts = {{"/a", hx::Base64::Encode("function all(){}")}, {"/b", "not base64!"}};
    p.DeBase64JS();
    ASSERT_EQ(p.javascripts.size(), 1u);
    EXPECT_EQ(p.javascripts[0].sub_string, "/a");
    EXPECT_EQ(p.javascripts[0].script, "function all(){}");
    EXPECT_EQ(p.JavaScriptsToString(),
              " <size=36><color=#ff0000ff>sub_string=/a</color></size>\nscript=function all(){}");
}

TEST(WebpaneCanvas, PaymentPagesOpenOnlyOverHttpsOrFromThisMachineAndKeywordsAreListed) {
    hx::Engine engine;
    EXPECT_TRUE(hexpop::WebpaneCanvas::CanOpen("https://www.paypal.example/checkout"));
    EXPECT_TRUE(hexpop::WebpaneCanvas::CanOpen("http://127.0.0.1:8870/pay/paypal?order_no=1"));
    EXPECT_FALSE(hexpop::WebpaneCanvas::CanOpen("http://pay.example/"));
    EXPECT_FALSE(hexpop::WebpaneCanvas::CanOpen(""));
    EXPECT_FALSE(hexpop::WebpaneCanvas::CanOpen("javascript:alert(1)"));
    // Keywords are found whatever their case, in host and path alike, and are listed in lower case
    // with commas between them.
    EXPECT_EQ(hexpop::WebpaneCanvas::GetURLKeywords("https://PayPal.example/3DS/reddot"),
              "paypal,3ds,reddot");
}

}  // namespace

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/platform/Base64.h"
#include "net/paycenter/GetMerchantRequest.h"
#include "net/paycenter/GetMerchantResponse.h"
#include "net/paycenter/LaunchApplePayRequest.h"
#include "net/paycenter/LaunchCreditCardRequest.h"
#include "net/paycenter/LaunchCreditCardResponse.h"
#include "net/paycenter/LaunchPaypalRequest.h"
#include "net/paycenter/LaunchPaypalResponse.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "tests/integration/net/SandboxNetFixture.h"

namespace {

using namespace hexpop;
using hexpop::sandbox::EFaultMode;
using hexpop::testing::SandboxNet;

const char* kPaypal = "/api/v1/payments/paypal";

// Adds request building and synchronous sending to the sandbox fixture, so that a test can treat
// an asynchronous request as one call.
class PayCenter : public SandboxNet {
protected:
    // Raw answers in order of arrival, over all requests of a test. Tests that index it rely on
    // that order or clear it first.
    std::vector<std::string> texts;
    // The callback holds a plain pointer to the fixture, so it must not run after the test object
    // is gone; Send waits for idle managers before it returns.
    OnPayCenterResult Collect() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
    // Builds a launch that the sandbox accepts as it stands; tests then alter one thing at a time.
    // The amount is added as a double, which lets the typed JSON body carry it as a number. The
    // short repeatSpace keeps retry cases well inside Send's time limit.
    std::shared_ptr<LaunchPaypalRequest> Paypal(const std::string& appOrderId, double amount) {
        auto r = std::make_shared<LaunchPaypalRequest>(Collect());
        r->AddParam("app_order_id", appOrderId);
        r->AddParam("amount", amount);
        r->AddParam("callback_url", server->BaseUrl() + "/pay/notify");
        r->AddParam("currency", std::string("USD"));
        r->repeatSpace = 0.05f;
        return r;
    }
    // Sends and pumps until the managers are idle; the texts that arrived meanwhile.
    size_t Send(const std::shared_ptr<PayCenterRequest>& r, bool get = false) {
        size_t before = texts.size();
        get ? r->Get() : r->Post();
        // EXPECT instead of ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value. After a time-out the count is still returned.
        EXPECT_TRUE(PumpIdle(10));
        // A few more frames give a surplus callback the chance to arrive and be counted.
        Frames(5);
        return texts.size() - before;
    }
};

TEST_F(PayCenter, FormJsonAndGetRequestsAreSignedAsTheSandboxChecksThem) {
    auto form = Paypal("A-1", 9.99);
    // Fatal on purpose: texts[0] is read next and exists only if the answer came.
    ASSERT_EQ(Send(form), 1u);
    auto launched = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]);
    ASSERT_FALSE(launched.IsFailed()) << texts[0];
    EXPECT_EQ(launched.data.step, "webview");
    EXPECT_EQ(launched.data.app_order_id, "A-1");
    // Looks the order up on the sandbox's side, which shows that the amount survived the form
    // encoding and not just that the answer looks right.
    auto order = server->ledger().Find(launched.data.order_no);
    ASSERT_TRUE(order.has_value());
    EXPECT_DOUBLE_EQ(order->amount, 9.99);

    // The typed JSON body: numbers stay numbers and are signed as their texts.
    auto json = Paypal("A-2", 4.99);
    json->useRawData = true;
    ASSERT_EQ(Send(json), 1u);
    EXPECT_FALSE(PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[1]).IsFailed())
        << texts[1];

    // GET with a value that needs escaping.
    auto merchant = std::make_shared<GetMerchantRequest>("g1&g2 +#", Collect());
    ASSERT_EQ(Send(merchant, true), 1u);
    auto m = PayCenterResponse::ToObject<GetMerchantResponse>(texts[2]);
    ASSERT_FALSE(m.IsFailed()) << texts[2];
    EXPECT_EQ(m.data.group, "g1&g2 +#");
}

TEST_F(PayCenter, KeysMixingCaseDigitsAndSymbolsAreSignedAsTheSandboxSortsThem) {
    // Byte order and the signing order disagree on every pair of these keys.
    auto json = Paypal("M-2", 0.99);
    json->useRawData = true;
    const std::vector<std::tuple<const char*, std::shared_ptr<PayCenterRequest>, bool>> cases = {
        {"form", Paypal("M-1", 0.99), false},
        {"json", json, false},
        {"get", std::make_shared<GetMerchantRequest>("g1", Collect()), true}};
    for (const auto& [name, request, isGet] : cases) {
        request->AddParam("Zeta", "z").AddParam("b1", 1).AddParam("alpha", "a").AddParam("b_1", 2);
        ASSERT_EQ(Send(request, isGet), 1u) << name;
        EXPECT_FALSE(PayCenterResponse::ToObject<PayCenterResponse>(texts.back()).IsFailed())
            << name << ": " << texts.back();
    }
}

TEST_F(PayCenter, TextThatIsNotUtf8IsSignedAsTheJsonBodySendsIt) {
    auto json = Paypal("U-1", 0.99);
    json->AddParam("note", std::string("\xE2\x82 broken \xFF"));
    json->useRawData = true;
    ASSERT_EQ(Send(json), 1u);
    EXPECT_FALSE(PayCenterResponse::ToObject<PayCenterResponse>(texts.back()).IsFailed())
        << texts.back();
}

// Each case spoils one thing after the request is built and before it is sent. The app key and
// nonce are changed by position, so the cases depend on the nonce being Params[0] and the app key
// Params[1].
TEST_F(PayCenter, WrongIdentityOrSecretIsRefusedWithTheSandboxCodes) {
    struct Case {
        const char* name;
        std::function<void(PayCenterRequest&)> spoil;
        int errorCode;
    };
    const Case cases[] = {
        {"secret", [&](PayCenterRequest&) { define->payCenterAppSecret = "x"; }, 1099},
        {"app key", [&](PayCenterRequest& r) { r.Params[1].second = std::string("other"); }, 1002},
        {"nonce", [&](PayCenterRequest& r) { r.Params[0].second = std::string("short"); }, 1001},
        {"badsign fault", [&](PayCenterRequest&) { Fault(kPaypal, EFaultMode::BadSign, 1); }, 1099},
    };
    for (const Case& c : cases) {
        // Undoes the "secret" case; otherwise the later cases would also be signed with the wrong
        // secret and could not show their own codes.
        define->payCenterAppSecret = sandboxConfig.payCenterAppSecret;
        auto r = Paypal("B-1", 0.99);
        c.spoil(*r);
        ASSERT_EQ(Send(r), 1u) << c.name;
        auto answer = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.back());
        EXPECT_TRUE(answer.IsFailed()) << c.name;
        ASSERT_TRUE(answer.error.has_value()) << c.name << ": " << texts.back();
        EXPECT_EQ(answer.error->error_code, c.errorCode) << c.name;
    }
    EXPECT_EQ(Hits(kPaypal), 4);  // refusals are answers: never retried
    // A refused launch must not open an order.
    EXPECT_TRUE(server->ledger().All().empty());
}

TEST_F(PayCenter, AnHttp500IsOneFailedEnvelopeWithoutARetry) {
    Fault(kPaypal, EFaultMode::Http500);
    ASSERT_EQ(Send(Paypal("C-1", 0.99)), 1u);
    EXPECT_EQ(Hits(kPaypal), 1);
    auto failed = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]);
    EXPECT_TRUE(failed.IsFailed());
    // The failed envelope is read like any answer: status 0 and an error text. The prefix check
    // leaves whatever follows "500-" open.
    EXPECT_EQ(failed.Status(), 0);
    EXPECT_EQ(failed.ErrorString().rfind("error_code=0,error_msg=Request Successfully, but server "
                                         "error. Status Code: 500-",
                                         0),
              0u)
        << failed.ErrorString();
}

TEST_F(PayCenter, TransportFailuresAreRetriedAndOnlyAnAnswerIsCalledBack) {
    struct Case {
        const char* name;
        EFaultMode mode;
        int faultCount;
        int repeat;
        int attempts;
        size_t callbacks;
    };
    const Case cases[] = {
        {"drop always", EFaultMode::Drop, 0, 3, 3, 0},
        {"drop twice", EFaultMode::Drop, 2, 5, 3, 1},
        {"delay past the time-out once", EFaultMode::Delay, 1, 3, 2, 1},
        {"delay past the time-out always", EFaultMode::Delay, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        server->Reset(true);
        Fault("/api/v1/client/orders/query", c.mode, c.faultCount,
              c.mode == EFaultMode::Delay ? 1300 : 0);
        // An order to ask about.
        ASSERT_EQ(Send(Paypal("D-1", 0.99)), 1u);
        auto launched = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.back());
        texts.clear();
        auto query = std::make_shared<QueryOrderRequest>(launched.data.order_no, Collect());
        query->repeat = c.repeat;
        query->repeatSpace = 0.05f;
        query->timeout = 1;
        int gaveUp = 0;
        query->OnFailedOK = [&gaveUp] { ++gaveUp; };
        hx::Log::StartCapture();
        EXPECT_EQ(Send(query, true), c.callbacks) << c.name;
        // Every attempt failed on the wire: the caller hears so once instead of an answer.
        EXPECT_EQ(gaveUp, c.callbacks == 0 ? 1 : 0) << c.name;
        auto log = hx::Log::StopCapture();
        EXPECT_EQ(Hits("/api/v1/client/orders/query"), c.attempts) << c.name;
        EXPECT_EQ(query->repeat, c.repeat - c.attempts) << c.name;
        int warnings = 0;
        for (auto& e : log)
            warnings += e.text.rfind("【PayCenter Netloom fail client/orders/query】:", 0) == 0;
        EXPECT_EQ(warnings, c.attempts - static_cast<int>(c.callbacks)) << c.name;
        if (c.callbacks == 1) {
            auto q = PayCenterResponse::ToObject<QueryOrderResponse>(texts.back());
            EXPECT_FALSE(q.IsFailed()) << texts.back();
            EXPECT_EQ(q.data.status, QueryOrderState::Paying);
        }
    }
}

// Text that cannot be read still counts as an answer: one hit, one callback and no retry. It is up
// to the reader of the text to notice, through an empty result and a reason.
TEST_F(PayCenter, AMalformedAnswerReachesTheCallerAsTextThatDoesNotRead) {
    Fault(kPaypal, EFaultMode::Malformed, 1);
    ASSERT_EQ(Send(Paypal("E-1", 0.99)), 1u);
    EXPECT_EQ(Hits(kPaypal), 1);
    std::string why;
    EXPECT_FALSE(PayCenterResponse::TryToObject<LaunchPaypalResponse>(texts[0], &why).has_value());
    EXPECT_FALSE(why.empty());
}

TEST_F(PayCenter, TwoQueriesInOneFrameSendOneAndAnswerOnce) {
    ASSERT_EQ(Send(Paypal("F-1", 0.99)), 1u);
    auto orderNo = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]).data.order_no;
    texts.clear();
    // Both requests are started before the engine ticks again. The first one wins: the only answer
    // carries its order number, and the second is dropped without a callback.
    std::make_shared<QueryOrderRequest>(orderNo, Collect())->Get();
    std::make_shared<QueryOrderRequest>("PC-other", Collect())->Get();
    ASSERT_TRUE(PumpIdle());
    // Twenty extra frames would reveal a late answer to the second query.
    Frames(20);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(PayCenterResponse::ToObject<QueryOrderResponse>(texts[0]).data.order_no, orderNo);
    EXPECT_EQ(Hits("/api/v1/client/orders/query"), 1);
}

TEST_F(PayCenter, ARetriedLaunchWhoseAnswerWasLostGetsTheSameOrder) {
    // The first answer is lost (the time-out passes while the sandbox still opens the order).
    Fault(kPaypal, EFaultMode::Delay, 1, 1300);
    // Both attempts launch app order G-1, so the sandbox has to recognise the second as a repeat.
    // Two hits with a single ledger entry show that a retry does not open a second order.
    auto launch = Paypal("G-1", 0.99);
    launch->timeout = 1;
    ASSERT_EQ(Send(launch), 1u);
    EXPECT_EQ(Hits(kPaypal), 2);
    auto answer = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]);
    ASSERT_FALSE(answer.IsFailed()) << texts[0];
    auto all = server->ledger().All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].orderNo, answer.data.order_no);
}

TEST_F(PayCenter, CardOutcomesAndTheThreeDSecureHelperScript) {
    // Sends a complete card payment and returns the typed answer. Only the card number decides
    // between the outcomes below; the app order id differs so that each call opens its own order.
    auto card = [&](const std::string& number, const std::string& appOrderId) {
        auto r = std::make_shared<LaunchCreditCardRequest>(Collect());
        r->AddParam("app_order_id", appOrderId);
        r->AddParam("amount", 4.99);
        r->AddParam("callback_url", server->BaseUrl() + "/pay/notify");
        r->AddParam("currency", std::string("USD"));
        r->AddParam("country", std::string("US"));
        r->AddParam("card_number", number);
        r->AddParam("cvc", std::string("737"));
        r->AddParam("year", std::string("2039"));
        r->AddParam("month", std::string("12"));
        r->AddParam("first_name", std::string("Ada"));
        r->AddParam("last_name", std::string("Lovelace"));
        r->AddParam("email", std::string("ada@example.com"));
        r->AddParam("white_list", std::string(""));
        EXPECT_EQ(Send(r), 1u);
        return PayCenterResponse::ToObject<LaunchCreditCardResponse>(texts.back());
    };
    auto complete = card("5555555555554444", "H-1");
    ASSERT_FALSE(complete.IsFailed()) << texts.back();
    EXPECT_EQ(complete.data.step, "complete");
    EXPECT_EQ(complete.data.status, 3);

    // This number passes the Luhn check (4 doubled is 8, plus 2 makes 10), so the refusal is a
    // decline with 402 and not the 400 for a malformed number. Ending in 1, as in the next case,
    // the sum is 9 and not a multiple of ten.
    auto declined = card("4000000000000002", "H-2");
    EXPECT_TRUE(declined.IsFailed());
    ASSERT_TRUE(declined.error.has_value());
    EXPECT_EQ(declined.error->error_code, 402);

    auto bad = card("4000000000000001", "H-3");  // fails the Luhn check
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_EQ(bad.error->error_code, 400);

    // Any other valid card goes through 3-D Secure, with a script sealed by the app secret.
    auto secure = card("4111111111111111", "H-4");
    ASSERT_FALSE(secure.IsFailed()) << texts.back();
    EXPECT_EQ(secure.data.step, "webview");
    auto scripts = secure.data.HelperToJavaScript();
    ASSERT_TRUE(scripts.has_value());
    ASSERT_EQ(scripts->size(), 1u);
    EXPECT_EQ((*scripts)[0].sub_string, "/pay/3ds");
    // The helper returns the script still in Base64, so it is decoded before its text is searched.
    auto script = hx::Base64::Decode((*scripts)[0].script);
    ASSERT_TRUE(script.has_value());
    EXPECT_NE(script->find("function all()"), std::string::npos);
    // The expected code comes from the loaded sandbox configuration, so changing it there does not
    // break this test.
    EXPECT_NE(script->find(sandboxConfig.threeDSecureCode), std::string::npos);
}

}  // namespace

#include <gtest/gtest.h>

#include <regex>

#include "net/api/ChargeCreateRequest.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "net/api/ChargeWebviewCommitResponse.h"
#include "net/api/CraeteOrderPayCRequest.h"
#include "net/api/CraeteOrderPayCResponse.h"
#include "net/api/QueryOrderPayCRequest.h"
#include "net/api/QueryOrderPayCResponse.h"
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

const char* kCardNumber = "4111111111111111";

// Every charge path of both clients with the log captured; every log line and every answer
// the callers saw is then searched for the keys of both configuration files and the card.
class Secrets : public SandboxNet {
protected:
    // The base SetUp runs first, so the capture holds what the test itself does and not the log
    // lines of bringing the fixture up.
    void SetUp() override {
        SandboxNet::SetUp();
        hx::Log::StartCapture();
    }
    // Sets OnResult before Post, because the answer comes through that callback while Pump runs.
    // The JSON and the error text are both recorded. On a timeout the test is marked failed and an
    // empty Response is returned, so callers can read code without a null check.
    std::shared_ptr<Response> Game(std::shared_ptr<HttpRequest> request) {
        std::shared_ptr<Response> answer;
        request->OnResult = [&](std::shared_ptr<Response> r) { answer = r; };
        request->Post();
        EXPECT_TRUE(Pump([&] { return answer != nullptr; })) << request->api;
        if (!answer) return std::make_shared<Response>();
        seen.push_back(answer->ToJson());
        seen.push_back(answer->error);
        return answer;
    }
    // The pay-center counterpart of Game: the callback delivers raw text, which is recorded before
    // it is parsed. Text that does not parse as T gives a default T, and the caller's own checks
    // then decide.
    template <class T>
    T Pay(std::shared_ptr<PayCenterRequest> request, bool get = false) {
        std::string text;
        // A separate flag, since an empty text would be an answer too and could not signal
        // completion.
        bool done = false;
        request->OnResult = [&](const std::string& t) {
            text = t;
            done = true;
        };
        get ? request->Get() : request->Post();
        EXPECT_TRUE(Pump([&] { return done; })) << request->api;
        seen.push_back(text);
        T out = PayCenterResponse::TryToObject<T>(text).value_or(T{});
        seen.push_back(out.ErrorString());
        return out;
    }
    std::vector<std::string> seen;
};

TEST_F(Secrets, NoKeyOrCardNumberReachesALogLineOrAnAnswerOnAnyChargePath) {
    // Game server: the shop, a PayPal charge (create, the page, the commit) and its query.
    auto mall = std::make_shared<ChargeMallRequest>();
    mall->UseEncrypt();
    mall->UseGZipCompress();
    EXPECT_EQ(Game(mall)->code, 0);
    auto created = Game(std::make_shared<ChargeCreateRequest>("", "paypal", 3));
    ASSERT_EQ(created->code, 0) << created->ToJson();
    std::string orderId = created->As<ChargeCreateResponse>()->data.order_id;
    std::string end = Press("paypal", "approve", orderId);
    auto commit = Game(std::make_shared<ChargeWebviewCommitRequest>(orderId, end, ""));
    ASSERT_NE(commit->As<ChargeWebviewCommitResponse>(), nullptr) << commit->ToJson();
    EXPECT_EQ(commit->As<ChargeWebviewCommitResponse>()->data.status, 3);
    auto query = Game(std::make_shared<QueryOrderPayCRequest>(orderId));
    ASSERT_NE(query->As<QueryOrderPayCResponse>(), nullptr) << query->ToJson();
    EXPECT_EQ(query->As<QueryOrderPayCResponse>()->data.status, 3);

    // Pay center: an order of the game server charged by PayPal, then queried.
    auto order = Game(std::make_shared<CraeteOrderPayCRequest>("paypal", 2, 0));
    ASSERT_NE(order->As<CraeteOrderPayCResponse>(), nullptr) << order->ToJson();
    std::string appOrderId = order->As<CraeteOrderPayCResponse>()->data.app_order_id;
    auto paypal = std::make_shared<LaunchPaypalRequest>();
    paypal->AddParam("app_order_id", appOrderId);
    paypal->AddParam("amount", 4.99);
    paypal->AddParam("callback_url", server->BaseUrl() + "/pay/notify");
    paypal->AddParam("currency", std::string("USD"));
    auto launched = Pay<LaunchPaypalResponse>(paypal);
    ASSERT_FALSE(launched.IsFailed());
    EXPECT_NE(Press("paypal", "approve", launched.data.order_no).find("hexpop-pay-success"),
              std::string::npos);
    auto paid =
        Pay<QueryOrderResponse>(std::make_shared<QueryOrderRequest>(launched.data.order_no), true);
    EXPECT_EQ(paid.data.status, QueryOrderState::PaySuccess);

    // Pay center: a card charge through the 3-D Secure page, then queried.
    auto card = std::make_shared<LaunchCreditCardRequest>();
    for (auto [k, v] : std::vector<std::pair<const char*, std::string>>{
             {"app_order_id", "card-1"},
             {"callback_url", server->BaseUrl() + "/pay/notify"},
             {"currency", "USD"},
             {"country", "US"},
             {"card_number", kCardNumber},
             {"cvc", "9371"},
             {"year", "2039"},
             {"month", "11"},
             {"first_name", "Ada"},
             {"last_name", "Lovelace"},
             {"email", "ada@example.com"},
             {"white_list", ""}})
        card->AddParam(k, v);
    card->AddParam("amount", 9.99);
    auto secure = Pay<LaunchCreditCardResponse>(card);
    ASSERT_FALSE(secure.IsFailed());
    auto scripts = secure.data.HelperToJavaScript();
    ASSERT_TRUE(scripts.has_value());
    for (auto& s : *scripts) seen.push_back(s.script);
    EXPECT_NE(Press("3ds", "approve", secure.data.order_no, sandboxConfig.threeDSecureCode)
                  .find("hexpop-pay-success"),
              std::string::npos);
    auto charged =
        Pay<QueryOrderResponse>(std::make_shared<QueryOrderRequest>(secure.data.order_no), true);
    EXPECT_EQ(charged.data.status, QueryOrderState::PaySuccess);

    // Failures write the answer texts and error texts into the log too.
    Fault("/api/charge/mall", EFaultMode::BadSign, 1);
    EXPECT_EQ(Game(std::make_shared<ChargeMallRequest>())->code, 1099);
    Fault("/api/charge/mall", EFaultMode::Http500, 1);
    EXPECT_EQ(Game(std::make_shared<ChargeMallRequest>())->code, 100002);
    Fault("/api/v1/client/orders/query", EFaultMode::Http500, 1);
    EXPECT_TRUE(
        Pay<QueryOrderResponse>(std::make_shared<QueryOrderRequest>("PC-none"), true).IsFailed());

    auto log = hx::Log::StopCapture();
    ASSERT_GT(log.size(), 10u);
    for (auto& e : log) seen.push_back(e.text);
    const std::string secrets[] = {define->authKey,
                                   define->payCenterAppSecret,
                                   define->messageEncryptKey,
                                   sandboxConfig.authKey,
                                   sandboxConfig.payCenterAppSecret,
                                   sandboxConfig.messageEncryptKey,
                                   kCardNumber};
    for (const std::string& secret : secrets) {
        ASSERT_FALSE(secret.empty());
        for (const std::string& text : seen)
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    // Nor the card's other fields: no text names them. A name counts as a word of its own, so
    // the Base64 of an enciphered answer that holds the letters by chance is no finding.
    const std::regex field("(^|[^A-Za-z0-9+/_])(cvc|card_number)([^A-Za-z0-9+/_]|$)");
    for (const std::string& text : seen) EXPECT_FALSE(std::regex_search(text, field)) << text;
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "net/api/ChargeCreateRequest.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "net/api/CraeteOrderPayCRequest.h"
#include "net/paycenter/LaunchPaypalRequest.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/HelperFuncs.h"
#include "payment/utils/ServerTimeTool.h"
#include "tests/net/NetFixture.h"

namespace {

using namespace hexpop;
using hexpop::testing::NetFixture;

std::string Sha1Lower(const std::string& text) {
    return hx::Crypto::ToHex(hx::Crypto::Sha1(text), false);
}

class Signing : public NetFixture {
protected:
    void SetUp() override {
        // The base class has to run first, since it creates the engine and the config whose keys
        // the tests use.
        NetFixture::SetUp();
        ServerTimeTool::Set(1700000000);
    }
    // Reads the same clock as the requests, so expected texts follow it.
    std::string Now() { return std::to_string(ServerTimeTool::ServerTimeSpanSecondsInt32()); }
};

TEST_F(Signing, ParametersAreSignedInKeyOrderWithTheSignKeyAppended) {
    HttpRequest request;
    request.api = "x";
    request.AddParam("b", 2).AddParam("a", "1");
    request.GenSignature();
    // For these requests "signature" holds the readable text before hashing and "signatured" the
    // digest that is sent. The key follows the last pair with no "&" between them.
    EXPECT_EQ(request.signature, "a=1&b=2" + config->authKey);
    EXPECT_EQ(request.signatured, Sha1Lower(request.signature));
    EXPECT_EQ(request.Params[0].first, "a");  // sorted in place
}

// Byte order would put "Zeta" first and "b1" before "b_1"; the signing order is symbols,
// digits, then letters case-blind.
TEST_F(Signing, KeysMixingCaseDigitsAndSymbolsAreSignedInTheSigningOrder) {
    const std::vector<std::pair<std::string, int>> added = {
        {"Zeta", 1}, {"b1", 2}, {"alpha", 3}, {"b_1", 4}, {"timestamp", 5}};
    const std::vector<std::string> order = {"alpha", "b_1", "b1", "timestamp", "Zeta"};

    HttpRequest game;
    game.api = "x";
    for (auto& [k, v] : added) game.AddParam(k, v);
    game.GenSignature();
    EXPECT_EQ(game.signature, "alpha=3&b_1=4&b1=2&timestamp=5&Zeta=1" + config->authKey);

    PayCenterRequest pay;
    pay.Params.clear();
    for (auto& [k, v] : added) pay.AddParam(k, v);
    hx::Log::StartCapture();
    pay.GenSignature();
    hx::Log::StopCapture();
    std::vector<std::string> keys;
    for (auto& [k, v] : pay.Params) keys.push_back(k);
    EXPECT_EQ(keys, order);
    EXPECT_EQ(pay.signature, PayCenterRequest::GetMD5x2("YWxwaGE=Mw==&Yl8xNA==&YjE=Mg==&"
                                                        "dGltZXN0YW1wNQ==&WmV0YQ==MQ==&" +
                                                        config->payCenterAppSecret));
}

TEST_F(Signing, ARequestWithoutParametersSignsItsTimestamp) {
    ChargeMallRequest request;
    // Generating the query adds the missing timestamp before signing, so even an empty request has
    // a pair to sign.
    std::string query = request.GenGetParams();
    EXPECT_EQ(request.signature, "timestamp=" + Now() + config->authKey);
    EXPECT_EQ(query, "signature=" + request.signatured + "&timestamp=" + Now());
}

TEST_F(Signing, GetValuesCarryAmpersandsEscapedButAreSignedAsTheyAre) {
    HttpRequest request;
    request.isGet = true;
    request.AddParam("q", "x&y").AddParam("picture_url", "p&q").AddParam("timestamp", 5);
    std::string query = request.GenGetParams();
    // "q" is signed raw and escaped only in the query. "picture_url" is already escaped when it is
    // signed, and must not be escaped again to p%2526q. The timestamp of 5 given by the caller is
    // kept.
    EXPECT_EQ(request.signature, "picture_url=p%26q&q=x&y&timestamp=5" + config->authKey);
    EXPECT_NE(query.find("&q=x%26y"), std::string::npos);
    EXPECT_NE(query.find("&picture_url=p%26q"), std::string::npos);
    EXPECT_EQ(query.rfind("signature=", 0), 0u);
}

TEST_F(Signing, TimestampsAreAddedOnceAndRefreshedOnlyWhenAsked) {
    HttpRequest request;
    request.SetNotUpdateTimestamp(42);
    request.GenPostJsonData();
    request.GenPostJsonData();
    ASSERT_EQ(request.Params.size(), 1u);
    EXPECT_EQ(ParamText(request.Params[0].second), "42");
    // With this flag the existing pair is overwritten in place, so repeated generation never adds
    // a second timestamp.
    request.updateTimestamp = true;
    request.GenPostJsonData();
    EXPECT_EQ(ParamText(request.Params[0].second), Now());
}

TEST_F(Signing, JsonBodiesQuoteEveryValueAndPutTheSignatureLast) {
    HttpRequest request;
    request.AddParam("n", 3)
        .AddParam("d", 1.5)
        .AddParam("", "dropped")
        .AddParam("gone", ParamValue{});
    hx::Log::StartCapture();
    std::string body = request.GenPostJsonData();
    auto log = hx::Log::StopCapture();
    // The body keeps the order in which pairs were added, n before d, while the signed text sorts
    // them. Numbers are sent as strings.
    EXPECT_EQ(body, R"({"n":"3","d":"1.5","timestamp":")" + Now() + R"(","signature":")" +
                        request.signatured + "\"}");
    // Pairs that are not sent are not signed either.
    EXPECT_EQ(request.signature, "d=1.5&n=3&timestamp=" + Now() + config->authKey);
    int errors = 0;
    for (auto& e : log) errors += e.level == hx::ELogLevel::Error;
    // One error for the empty key and one for the empty value: dropped pairs do not vanish
    // silently.
    EXPECT_EQ(errors, 2);
}

TEST_F(Signing, GetQueriesLeaveOutThePairsTheSignatureLeavesOut) {
    hx::Log::StartCapture();
    HttpRequest game;
    game.api = "x";
    game.AddParam("n", 3).AddParam("", "dropped").AddParam("gone", ParamValue{});
    const std::string gameQuery = game.GenGetParams();
    EXPECT_EQ(gameQuery, "signature=" + game.signatured + "&n=3&timestamp=" + Now());

    // The pay center builds its query by its own rules, so the same two pairs are tried there too.
    QueryOrderRequest pay("N1");
    pay.AddParam("", "dropped").AddParam("gone", ParamValue{});
    const std::string payQuery = pay.GenGetParams();
    hx::Log::StopCapture();
    EXPECT_EQ(payQuery.find("dropped"), std::string::npos) << payQuery;
    EXPECT_EQ(payQuery.find("gone"), std::string::npos) << payQuery;
    // An "&=" would be the trace of a pair written with an empty key.
    EXPECT_EQ(payQuery.find("&="), std::string::npos) << payQuery;
}

TEST_F(Signing, EncryptedEnvelopeRoundTripsToTheSignedBody) {
    ChargeMallRequest request;
    request.UseEncrypt();
    request.SetNotUpdateTimestamp(77);
    std::string envelopeText = manager->CheckUseEncryptData(request).value_or("");
    // An ordered parse is needed to see the order of the keys; the default json type would sort
    // them.
    auto envelope = nlohmann::ordered_json::parse(envelopeText);
    std::vector<std::string> keys;
    for (auto it = envelope.begin(); it != envelope.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"encrypted", "timestamp", "signature"}));
    std::string encrypted = envelope["encrypted"];
    // The outer timestamp is a number, while the one inside the encrypted body is the string "77".
    EXPECT_EQ(envelope["timestamp"], 77);
    // The envelope has a signature of its own, over the encrypted text; the body inside still
    // carries the request's signature.
    EXPECT_EQ(envelope["signature"],
              Sha1Lower("encrypted=" + encrypted + "&timestamp=77" + config->authKey));
    // Base64 -> zlib -> Base64 -> AES (first block dropped) -> the signed JSON.
    std::string inner = HelperFuncs::ZipDecompress(encrypted);
    auto body = AESUtils::AESDecrypt(config->messageEncryptKey, inner);
    ASSERT_TRUE(body);
    auto json = nlohmann::json::parse(*body);
    EXPECT_EQ(json["timestamp"], "77");
    EXPECT_EQ(json["signature"], request.signatured);

    // The config switch outranks UseEncrypt: with it off, the request goes out as ordinary JSON.
    config->isOpenMessageEncrypt = false;
    ChargeMallRequest plain;
    plain.UseEncrypt();
    EXPECT_EQ(nlohmann::json::parse(*manager->CheckUseEncryptData(plain)).count("encrypted"), 0u);
}

TEST_F(Signing, CatalogueRequestsCarryTheirPathsParametersAndOptions) {
    // The first argument ends up only in the path, which keeps its trailing slash when that
    // argument is empty; the other two become parameters.
    ChargeCreateRequest create("", "paypal", 3);
    EXPECT_EQ(create.api, "charge/create/");
    // The method is one path segment whatever it holds.
    for (auto [method, path] : {std::pair{"paypal", "charge/create/paypal"},
                                {"../../admin", "charge/create/..%2F..%2Fadmin"},
                                {"..", "charge/create/%2E%2E"},
                                {".", "charge/create/%2E"},
                                {"a?b#c", "charge/create/a%3Fb%23c"}})
        EXPECT_EQ(ChargeCreateRequest(method, "paypal", 3).api, path);
    ASSERT_EQ(create.Params.size(), 2u);
    EXPECT_EQ(create.Params[0].first, "name");
    EXPECT_EQ(std::get<int32_t>(create.Params[1].second), 3);

    ChargeWebviewCommitRequest commit("o-1", "", "");
    commit.GenSignature();
    // Empty arguments are left out. No timestamp appears either, because GenSignature alone does
    // not add one.
    EXPECT_EQ(commit.signature, "order_id=o-1" + config->authKey);
    EXPECT_EQ(commit.repeat, 5);
    EXPECT_TRUE(commit.CallOnceWhenError);
    EXPECT_EQ(commit.timeout, 150);

    CraeteOrderPayCRequest order("paypal", 2, 1);
    ASSERT_EQ(order.Params.size(), 4u);
    EXPECT_EQ(order.Params[3].first, "session_id");
    EXPECT_EQ(ParamText(order.Params[3].second).size(), 32u);
}

TEST_F(Signing, PayCenterSignsBase64PairsWithTheSecret) {
    PayCenterRequest request;
    ASSERT_EQ(request.Params.size(), 3u);
    EXPECT_EQ(request.Params[0].first, "nonce");
    std::string nonce = ParamText(request.Params[0].second);
    EXPECT_EQ(nonce.size(), 16u);
    EXPECT_EQ(nonce.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    // Two runs on the same seed do not send the same nonce.
    std::string firstRun, secondRun;
    {
        hx::Engine run;
        firstRun = PayCenterRequest::CreateNoncestr();
    }
    {
        hx::Engine run;
        secondRun = PayCenterRequest::CreateNoncestr();
    }
    EXPECT_NE(firstRun, secondRun);
    EXPECT_EQ(ParamText(request.Params[1].second), "test-app-key");
    EXPECT_EQ(std::get<int32_t>(request.Params[2].second), hexpop::HelperFuncs::GetUserId());
    EXPECT_GT(std::get<int32_t>(request.Params[2].second), 0);

    request.Params.clear();
    request.AddParam("b", 2).AddParam("a", 1);
    hx::Log::StartCapture();
    request.GenSignature();
    auto log = hx::Log::StopCapture();
    EXPECT_EQ(request.signature,
              PayCenterRequest::GetMD5x2("YQ==MQ==&Yg==Mg==&" + config->payCenterAppSecret));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text.find(config->payCenterAppSecret), std::string::npos);
}

TEST_F(Signing, PayCenterQueryListsSortedPairsAndEscapesAmpersands) {
    QueryOrderRequest query("N&1");
    query.isGet = true;
    std::string text = query.GenGetParams();
    std::vector<std::string> keys;
    // Reads a key from each "&" up to the next "=". The signature comes first, without an "&", so
    // it is not listed; a raw "&" inside order_no would show up as an extra key.
    for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        keys.push_back(text.substr(at + 1, text.find('=', at) - at - 1));
    EXPECT_EQ(keys, (std::vector<std::string>{"app_key", "app_user_id", "nonce", "order_no",
                                              "timestamp"}));
    EXPECT_EQ(text.rfind("signature=" + query.signature, 0), 0u);
    EXPECT_NE(text.find("order_no=N%261"), std::string::npos);
    // Generating again, as a repeated send would, must reuse the timestamp pair.
    query.GenGetParams();
    int stamps = 0;
    for (auto& [k, v] : query.Params) stamps += k == "timestamp";
    EXPECT_EQ(stamps, 1);
    EXPECT_EQ(query.repeat, 5);
    EXPECT_FLOAT_EQ(query.repeatSpace, 2.0f);
}

TEST_F(Signing, PayCenterJsonKeepsNumbersTyped) {
    LaunchPaypalRequest launch;
    launch.AddParam("amount", 9.99).AddParam("currency", "USD").AddParam("ok", true);
    auto body = nlohmann::json::parse(launch.GenPostJsonData());
    // Unlike the string-only bodies of HttpRequest, numbers and booleans keep their JSON type
    // here.
    EXPECT_TRUE(body["amount"].is_number_float());
    EXPECT_DOUBLE_EQ(body["amount"].get<double>(), 9.99);
    EXPECT_TRUE(body["currency"].is_string());
    EXPECT_TRUE(body["app_user_id"].is_number_integer());
    EXPECT_TRUE(body["ok"].is_boolean());
    EXPECT_EQ(body["signature"], launch.signature);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "net/ResponseParser.h"
#include "net/api/ChargeChannelPayCResponse.h"
#include "net/api/ChargeCreateCreditResponse.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/CraeteOrderPayCResponse.h"
#include "net/api/QueryOrderPayCResponse.h"
#include "net/paycenter/LaunchCreditCardResponse.h"
#include "net/paycenter/PayCenterResponse.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/ServerTimeTool.h"

namespace {

using namespace hexpop;

TEST(Records, ChannelNameComesFromTheOrderIdBeforeItsLastUnderscore) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc_123_x", "abc_123"}, {"_x", ""}, {"abc", ""}, {"", ""}};
    for (auto [order, channel] : cases) {
        // The cut is at the last underscore, so "abc_123_x" keeps "abc_123"; without an underscore
        // there is no channel name at all.
        ChargeCreateCreditData data;
        data.order_id = order;
        EXPECT_EQ(data.ChannelName(), channel) << order;
    }
    ChargeCreateCreditData named;
    // A channel that is set wins over the order id, which would have given "a".
    named._channel = "card";
    named.order_id = "a_b";
    EXPECT_EQ(named.ChannelName(), "card");
    ChargeCreateCreditData failed;
    // Code 400 yields a fixed word in place of the error text; with 500 the text itself comes
    // through.
    failed.error_code = 400;
    failed.error = "declined";
    EXPECT_EQ(failed.ErrorEx(), "Fail");
    failed.error_code = 500;
    EXPECT_EQ(failed.ErrorEx(), "declined");
    EXPECT_FALSE(ChargeCreateCreditData{}.Failed());
}

TEST(Records, RiskNeedsAnEndTimeInTheFuture) {
    hx::Engine engine;
    // With the clock at 1000, an end time of 2000 is still ahead and 500 has passed. The step
    // alone is not enough.
    ServerTimeTool::Set(1000);
    ChargeCreateData data;
    data.step = "risk_control";
    EXPECT_FALSE(data.IsInRisk());
    data.risk_charge_end_time = 2000;
    EXPECT_TRUE(data.IsInRisk());
    data.risk_charge_end_time = 500;
    EXPECT_FALSE(data.IsInRisk());
    CraeteOrderPayCData order;
    order.step = "risk_control";
    order.risk_charge_end_time = 2000;
    // This flag overrides a step and an end time that would otherwise mean risk.
    order.except_risk_control = true;
    EXPECT_FALSE(order.IsInRisk());
}

TEST(Records, ExtraParamsAreAddedOnce) {
    CraeteOrderPayCData data;
    auto json = nlohmann::json::parse(data.GetExtraParamJson());
    EXPECT_EQ(json["platform"], "Android");
    EXPECT_EQ(json["mobile_uid"], 0);
    EXPECT_TRUE(json.contains("app_vesion"));
    // The JSON is returned only by the call that adds the parameters. A second call, or a record
    // that already has some, gives an empty string, so callers must keep the first result.
    EXPECT_EQ(data.GetExtraParamJson(), "");
    CraeteOrderPayCData preset;
    preset.extra_params = {{"platform", "x"}};
    EXPECT_EQ(preset.GetExtraParamJson(), "");
}

TEST(Records, CommodityPropertiesDefaultToZero) {
    Commodity c;
    EXPECT_EQ(c.PackId(), 0);
    EXPECT_FALSE(c.IsFirstBuy());
    // Values arrive as doubles: 7.9 is cut to 7, and 1e12, which no int can hold, becomes the
    // smallest int. The cash reward is stored under the key "1".
    c.extra_items =
        std::map<std::string, double>{{"pack_id", 7.9}, {"card_number", 1e12}, {"1", 100}};
    EXPECT_EQ(c.PackId(), 7);
    EXPECT_EQ(c.CardNum(), std::numeric_limits<int>::min());
    EXPECT_DOUBLE_EQ(c.RewardCash(), 100);
    c.first_buy = 0;
    EXPECT_FALSE(c.IsFirstBuy());
}

TEST(Records, ChannelsFollowTheMapKeyOrder) {
    ChargeChannelPayCResponse r;
    // Listed with "paypal" first, yet "card" comes out first.
    r.data.channel_list = {{"paypal", {}}, {"card", {"x"}}};
    auto channels = r.ToChargeChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, "card");
    QueryOrderPayCData q;
    q.error_msg = "e";
    EXPECT_EQ(q.TipsMsg(), "e");
    q.tips_msg = "t";
    EXPECT_EQ(q.TipsMsg(), "t");
}

TEST(Records, EveryCataloguePathHasAParserAndBadJsonIsReported) {
    hx::Engine engine;
    for (const char* api :
         {"charge/channel", "charge/mall", "charge/create/", "charge/create/paypal",
          "charge/create/credit_card", "charge/webview/commit", "charge/recommend/channel",
          "charge/form/commit", "payment/user/channel", "payment/order", "payment/query",
          "kyc/token", "kyc/submit", "kyc/info", "kyc/reward", "kyc/status"}) {
        auto ok = ResponseParser::ToObjectEx(api, R"({"code":0,"message":"m"})");
        EXPECT_EQ(ok->code, 0) << api << " " << ok->error;
        // Truncated JSON still produces a response object, with code 100000, so callers can test
        // the code without catching an exception.
        auto bad = ResponseParser::ToObjectEx(api, "{");
        EXPECT_EQ(bad->code, 100000) << api;
    }
    // The cast succeeds only if the path selected this response type and not just the common
    // envelope.
    EXPECT_NE(ResponseParser::ToObjectEx("charge/create/credit_card", R"({"code":0})")
                  ->As<ChargeCreateCreditResponse>(),
              nullptr);
    auto envelope =
        ResponseParser::ToObjectEx("kyc/status", R"({"code":3,"time":9,"popup_notice":{"id":1}})");
    EXPECT_EQ(envelope->TimeSpan(), 9);
    EXPECT_TRUE(envelope->HasPopupNotice());
    EXPECT_EQ(nlohmann::json::parse(envelope->ToJson())["code"], 3);
}

// An answer's numbers must fit the fields they fill: a code of 0.9 is not success, 1e99 is no
// code at all. Such an answer is malformed (100000), like one that is not JSON.
TEST(Records, AnswerNumbersThatAreNotWholeOrDoNotFitMakeTheAnswerMalformed) {
    hx::Engine engine;
    const std::pair<const char*, int> cases[] = {
        {R"({"code":3.0})", 3},
        {R"({"code":-2147483648})", -2147483648},
        {R"({"code":0.9})", 100000},
        {R"({"code":1e99})", 100000},
        {R"({"code":-1e99})", 100000},
        {R"({"code":2147483648})", 100000},
        {R"({"code":18446744073709551615})", 100000},
        {R"({"code":0,"time":1e300})", 100000},
        {R"({"code":0,"data":{"list":[{"id":1.5}]}})", 100000},
        {R"({"code":0,"data":{"list":[{"id":1,"extra_items":{"1":1e308}}]}})", 0},
    };
    for (auto [text, code] : cases) {
        SCOPED_TRACE(text);
        auto r = ResponseParser::ToObjectEx("charge/mall", text);
        EXPECT_EQ(r->code, code) << r->error;
    }
    // The pay center's envelope: only a whole 1 is success.
    for (const char* text : {R"({"status":1.5})", R"({"status":1e99})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PayCenterResponse::TryToObject<PayCenterResponse>(text).has_value());
    }
    EXPECT_EQ(PayCenterResponse::ToObject<PayCenterResponse>(R"({"status":1.0})").Status(), 1);
}

TEST(Records, HelperScriptsAreDecipheredWithTheAppSecret) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* config = hx::GameObject::Create("F")->AddComponent<FunctionDefine>();
    // HelperToJavaScript takes no arguments; it finds the secret through this component.
    config->payCenterAppSecret = "0123456789abcdef0123456789abcdef";
    std::string iv = "iv-0123456789abc";
    std::string cipher = AESTool(config->payCenterAppSecret, iv).Encrypt("YWxlcnQoMSk=");
    LaunchCreditCardData data;
    EXPECT_FALSE(data.HelperToJavaScript().has_value());
    // A helper is "iv#cipher" with a 16-byte IV. Only the first entry qualifies: the others have
    // no separator, three parts, a 5-byte IV or an empty sub_string.
    data.helpers = std::vector<PayCenterHelper>{{"3ds", iv + "#" + cipher},
                                                {"none", "no-hash"},
                                                {"two", "a#b#c"},
                                                {"shortiv", "short#" + cipher},
                                                {"", iv + "#" + cipher}};
    hx::Log::StartCapture();
    auto scripts = data.HelperToJavaScript();
    auto log = hx::Log::StopCapture();
    ASSERT_TRUE(scripts);
    ASSERT_EQ(scripts->size(), 1u);
    EXPECT_EQ((*scripts)[0].sub_string, "3ds");
    // Deciphering stops at the Base64 text that was encrypted; decoding that is left to the user
    // of the script.
    EXPECT_EQ((*scripts)[0].script, "YWxlcnQoMSk=");
    ASSERT_EQ(log.size(), 1u);  // the short IV cannot decipher
    EXPECT_EQ(log[0].text.find(config->payCenterAppSecret), std::string::npos);
    hx::Log::SetConsole(true);
}

}  // namespace

/*
 * Turns parsed payment answers into what callers ask of them, and ties the server paths to the
 * types that parse them. RegisterCatalogueParsers binds the paths to response classes; they are
 * the same texts the request classes put in api, so a path changed on one side must change on the
 * other. The data methods then work on the parsed fields, testing risk against the server clock,
 * cutting a channel name out of an order id and describing the device in an order's extra
 * parameters.
 */
#include "engine/platform/DeviceInfo.h"
#include "net/ResponseParser.h"
#include "net/api/ChargeChannelPayCResponse.h"
#include "net/api/ChargeChannelResponse.h"
#include "net/api/ChargeCreateCreditResponse.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/ChargeFormCommitResponse.h"
#include "net/api/ChargeMallResponse.h"
#include "net/api/ChargeRecommendChannelResponse.h"
#include "net/api/ChargeWebviewCommitResponse.h"
#include "net/api/CraeteOrderPayCResponse.h"
#include "net/api/KYCCompleteResponse.h"
#include "net/api/KYCOptionalGetRewardResponse.h"
#include "net/api/KYCOptionalInfoResponse.h"
#include "net/api/KYCStatusResponse.h"
#include "net/api/KYCTokenResponse.h"
#include "net/api/QueryOrderPayCResponse.h"
#include "payment/utils/ServerTimeTool.h"

namespace hexpop {

// The comparison is strict: with an end time of 1000 the result is true at 999.5 and false at
// 1000. A missing end time counts as no risk.
bool ChargeCreateData::IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSeconds() < static_cast<double>(*risk_charge_end_time);
}

std::string ChargeCreateCreditData::ChannelName() {
    if (!_channel.empty()) return _channel;
    // The search starts at index 1, so a leading underscore alone does not count: "card_12_7"
    // gives "card_12", while "_127" gives the empty text.
    size_t underscore = order_id.find('_', 1);
    if (order_id.size() > 1 && underscore != std::string::npos) {
        _channel = order_id.substr(0, order_id.rfind('_'));
        return _channel;
    }
    // Nothing is remembered here, so the next call looks at order_id again.
    return "";
}

// Code 400 replaces the server's text with "Fail". Without a code the result is empty, even if
// error holds text.
std::string ChargeCreateCreditData::ErrorEx() const {
    if (!error_code) return "";
    return *error_code == 400 ? "Fail" : error;
}

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
    std::vector<ChargeChannel> out;
    // The list under a key is not consulted, so a key with an empty list still gives a channel.
    for (auto& [name, list] : data.channel_list) out.push_back(ChargeChannel{name, "", ""});
    return out;
}

// except_risk_control lifts the hold even before the end time is reached.
bool CraeteOrderPayCData::IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSeconds() < static_cast<double>(*risk_charge_end_time) &&
           !except_risk_control;
}

std::string CraeteOrderPayCData::GetExtraParamJson() {
    try {
        if (extra_params.is_null()) extra_params = Json::object();
        if (!extra_params.is_object()) return "";
        static const char* keys[] = {"user_agent", "platform", "app_vesion", "device_model",
                                     "mobile_uid", "language", "client_ips"};
        // The keys written below stay in extra_params, so a second call on the same object stops
        // here with the empty text.
        for (const char* k : keys)
            if (extra_params.contains(k)) return "";
        extra_params["user_agent"] = hx::DeviceInfo::OperatingSystem();
        extra_params["platform"] = "Android";
        extra_params["app_vesion"] = hx::DeviceInfo::AppVersion();
        extra_params["device_model"] = hx::DeviceInfo::DeviceModel();
        extra_params["mobile_uid"] = 0;
        extra_params["language"] = hx::DeviceInfo::SystemLanguageName();
        extra_params["client_ips"] = 0;
        // Invalid UTF-8 in a value is replaced in the output instead of making dump throw.
        return extra_params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "";
    }
}

void RegisterCatalogueParsers(ResponseParser& p) {
    p.Register<ChargeChannelResponse>("charge/channel");
    p.Register<ChargeMallResponse>("charge/mall");
    // "charge/create/" + method; the card channel has its own answer.
    p.RegisterPrefix<ChargeCreateResponse>("charge/create/");
    p.Register<ChargeCreateCreditResponse>("charge/create/credit_card");
    p.Register<ChargeWebviewCommitResponse>("charge/webview/commit");
    p.Register<ChargeRecommendChannelResponse>("charge/recommend/channel");
    p.Register<ChargeFormCommitResponse>("charge/form/commit");
    p.Register<ChargeChannelPayCResponse>("payment/user/channel");
    p.Register<CraeteOrderPayCResponse>("payment/order");
    p.Register<QueryOrderPayCResponse>("payment/query");
    p.Register<KYCTokenResponse>("kyc/token");
    p.Register<KYCCompleteResponse>("kyc/submit");
    p.Register<KYCOptionalInfoResponse>("kyc/info");
    p.Register<KYCOptionalGetRewardResponse>("kyc/reward");
    p.Register<KYCStatusResponse>("kyc/status");
}

}  // namespace hexpop

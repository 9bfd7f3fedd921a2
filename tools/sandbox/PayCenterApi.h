#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sandbox/OrderLedger.h"
#include "tools/sandbox/RequestParams.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace hexpop::sandbox {

struct SandboxContext;

// Error codes of the pay center's answers (the envelope's "error.error_code").
namespace PayCode {
inline constexpr int BadParams = 400;
inline constexpr int CardDeclined = 402;
inline constexpr int UnknownOrder = 404;
inline constexpr int BadNonce = 1001;
inline constexpr int UnknownAppKey = 1002;
inline constexpr int SignError = 1099;
}  // namespace PayCode

struct PayReply {
    int status = 1;  // 1 success, 0 failure
    int errorCode = 0;
    std::string errorMsg;
    nlohmann::json data;  // left out when null
};

// Encrypts a script the way the card answer delivers it: "IV#Base64(AES-CBC(secret, IV,
// Base64(script)))" with a fresh 16-character IV.
std::string SealHelperScript(const std::string& script, const std::string& appSecret);

// The pay center under "/api/v1": nonce, app key and MD5 signature checks, answers in the
// envelope {info, status, error{error_code, error_msg}, data}.
class PayCenterApi {
public:
    explicit PayCenterApi(SandboxContext& context) : ctx_(context) {}
    void Register(httplib::Server& server);

    static std::string Render(const PayReply& reply);

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    PayReply Dispatch(const std::string& api, const ParamList& params);

    // The fields of a launch's order, or the refusal of a launch that lacks them.
    std::optional<PayReply> ReadLaunch(const ParamList& params, const std::string& channel,
                                       long long now, Order& order);
    // Gives the order its number and opens it as paying; false when a retried launch found
    // the order it had already opened.
    bool OpenOrder(Order& order, long long now);
    PayReply LaunchPaypal(const ParamList& params);
    PayReply LaunchCreditCard(const ParamList& params);
    PayReply LaunchApplePay(const ParamList& params);
    PayReply QueryOrder(const ParamList& params);
    PayReply Merchant(const ParamList& params);

    SandboxContext& ctx_;
};

}  // namespace hexpop::sandbox

#include "tools/sandbox/PayCenterApi.h"

#include <httplib.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "tools/sandbox/CardCheck.h"
#include "tools/sandbox/SandboxContext.h"
#include "tools/sandbox/SandboxCrypto.h"
#include "tools/sandbox/Signatures.h"

namespace hexpop::sandbox {
namespace {

// Data left at null is omitted by Render. Code 0 is reserved for an unknown path, because Handle
// turns it into HTTP 404.
PayReply Fail(int code, std::string message, nlohmann::json data = nullptr) {
    PayReply reply;
    reply.status = 0;
    reply.errorCode = code;
    reply.errorMsg = std::move(message);
    reply.data = std::move(data);
    return reply;
}

// Exactly 16 characters from a-z and 0-9; one uppercase letter is enough for a refusal.
bool IsNonce(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

// A missing parameter and an empty one both come back as "", so callers cover both cases with a
// single empty() test.
std::string Text(const ParamList& params, const char* key) {
    const std::string* value = FindParam(params, key);
    return value ? *value : std::string();
}

// A positive decimal number without sign or leading zeros, as app_user_id is sent.
bool IsUserId(const std::string& text) {
    if (text.empty() || text.size() > 19 || text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The whole text must be used up: "9.99" gives 9.99, while "9.99x" stops early and is refused.
// Zero, negative numbers, "nan" and "inf" are refused too, as is "1e999", which overflows to
// infinity.
std::optional<double> ParseAmount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// Two decimals at all times, so 4.5 becomes "4.50".
std::string AmountText(double amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// UTC time; 86400 gives "1970-01-02 00:00:00". Zero stands for "not yet", which is how an order
// still in Paying gets an empty pay_at.
std::string DateText(std::int64_t unixSeconds) {
    if (unixSeconds <= 0) return "";
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

// Fills the sandbox's one-time code into the 3-D Secure page; the page defines nothing
// called all, so the web view's call after injection runs this.
std::string ThreeDSecureHelper(const std::string& code) {
    // A value already typed into the field is kept. The code lands inside a single-quoted
    // JavaScript string, so it must not contain a quote or a backslash.
    return "function all(){var f=document.getElementById('otp');if(f&&!f.value){f.value='" + code +
           "';}}";
}

}  // namespace

std::string SealHelperScript(const std::string& script, const std::string& appSecret) {
    // IV text of ASCII characters: its UTF-8 bytes are the 16 IV bytes.
    const std::string iv = RandomAlnum(16);
    // The script is Base64 text before encryption and the cipher bytes are encoded again after it,
    // so a reader decodes twice. Neither the alphanumeric IV nor Base64 contains '#', which makes
    // the separator unambiguous.
    const auto cipher = AesCbcEncrypt(appSecret, iv, Base64Encode(script));
    // If encryption gives no result, the text ends right after the '#'.
    return iv + "#" + Base64Encode(cipher.value_or(""));
}

// The "error" object appears for failures alone, but "data" may accompany either result: a
// declined card sends both.
std::string PayCenterApi::Render(const PayReply& reply) {
    nlohmann::json doc = {{"info", reply.status == 1 ? "success" : "failed"},
                          {"status", reply.status}};
    if (reply.status != 1) {
        doc["error"] = {{"error_code", reply.errorCode}, {"error_msg", reply.errorMsg}};
    }
    if (!reply.data.is_null()) doc["data"] = reply.data;
    return doc.dump();
}

void PayCenterApi::Register(httplib::Server& server) {
    // The handler captures this, so the API object must outlive the server's use of its routes.
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    // The capture group becomes the API name: "/api/v1/payments/paypal" is dispatched as
    // "payments/paypal". GET and POST behave alike.
    server.Get(R"(/api/v1/(.+))", handler);
    server.Post(R"(/api/v1/(.+))", handler);
}

void PayCenterApi::Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string api = req.matches[1];
    const ParsedParams parsed = ReadParams(req);
    const auto answer = [&](const PayReply& reply) {
        res.set_content(Render(reply), "application/json");
    };
    if (!parsed.error.empty()) return answer(Fail(PayCode::BadParams, parsed.error));
    const std::string* nonce = FindParam(parsed.params, "nonce");
    if (nonce == nullptr || !IsNonce(*nonce)) {
        return answer(Fail(PayCode::BadNonce, "nonce must be 16 characters of a-z and 0-9"));
    }
    const std::string* appKey = FindParam(parsed.params, "app_key");
    if (appKey == nullptr || !ConstantTimeEquals(*appKey, ctx_.config.payCenterAppKey)) {
        return answer(Fail(PayCode::UnknownAppKey, "unknown app_key"));
    }
    std::string given = parsed.signature;
    for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string expected = PayCenterSignature(parsed.params, ctx_.config.payCenterAppSecret);
    if (given.empty() || !ConstantTimeEquals(given, expected)) {
        return answer(Fail(PayCode::SignError, "signature error"));
    }
    const long long now = ctx_.clock.NowSeconds();
    if (auto stale = ctx_.replays.CheckTimestamp(parsed.params, now)) {
        return answer(Fail(PayCode::BadNonce, *stale));
    }
    // A retry (the same nonce for the same request) is answered as before; a nonce used for
    // another request is a replay.
    const auto use = ctx_.replays.UseNonce(*nonce, parsed.params, now);
    if (use.use == ReplayGuard::ENonce::Reused) {
        return answer(Fail(PayCode::BadNonce, "nonce already used for another request"));
    }
    if (use.use == ReplayGuard::ENonce::Retry && use.status != 0) {
        res.status = use.status;
        res.set_content(use.answer, "application/json");
        return;
    }
    PayReply reply = Dispatch(api, parsed.params);
    if (reply.status == 0 && reply.errorCode == 0) res.status = 404;
    answer(reply);
    ctx_.replays.Answered(*nonce, res.status == -1 ? 200 : res.status, res.body);
}

PayReply PayCenterApi::Dispatch(const std::string& api, const ParamList& params) {
    if (api == "payments/paypal") return LaunchPaypal(params);
    if (api == "payments/credit_card") return LaunchCreditCard(params);
    if (api == "payments/apple_pay") return LaunchApplePay(params);
    if (api == "client/orders/query") return QueryOrder(params);
    if (api == "pay/merchant") return Merchant(params);
    PayReply unknown = Fail(0, "unknown api");
    return unknown;
}

std::optional<PayReply> PayCenterApi::ReadLaunch(const ParamList& params,
                                                 const std::string& channel, long long now,
                                                 Order& order) {
    const std::string appOrderId = Text(params, "app_order_id");
    const auto amount = ParseAmount(Text(params, "amount"));
    const std::string userId = Text(params, "app_user_id");
    if (!IsUserId(userId)) return Fail(PayCode::BadParams, "app_user_id must be a positive number");
    if (appOrderId.empty()) return Fail(PayCode::BadParams, "app_order_id is missing");
    if (!amount) return Fail(PayCode::BadParams, "amount must be a positive number");
    order = Order{};
    order.appOrderId = appOrderId;
    order.service = "paycenter";
    order.userId = userId;
    order.channel = channel;
    order.amount = *amount;
    order.currency = Text(params, "currency").empty() ? "USD" : Text(params, "currency");
    order.createdAt = now;
    return std::nullopt;
}

bool PayCenterApi::OpenOrder(Order& order, long long now) {
    order.orderNo = ctx_.NewOrderNo("PC");
    bool created = false;
    // A retried launch (the first answer was lost) gets the order it already opened.
    order = ctx_.ledger.Create(order, &created);
    if (created) ctx_.ledger.Move(order.orderNo, EOrderState::Paying, now);
    return created;
}

PayReply PayCenterApi::LaunchPaypal(const ParamList& params) {
    const long long now = ctx_.clock.NowSeconds();
    Order order;
    if (auto refusal = ReadLaunch(params, "paypal", now, order)) return *refusal;
    OpenOrder(order, now);
    const auto& cfg = ctx_.config;
    PayReply reply;
    reply.data = {
        {"step", "webview"},
        {"order_no", order.orderNo},
        {"app_order_id", order.appOrderId},
        {"url", ctx_.PageUrl("paypal", order.orderNo)},
        {"status", static_cast<int>(EOrderState::Paying)},
        {"monitor", {{"sub_string", {cfg.successMarker, cfg.cancelMarker, cfg.failedMarker}}}}};
    return reply;
}

PayReply PayCenterApi::LaunchCreditCard(const ParamList& params) {
    const long long now = ctx_.clock.NowSeconds();
    Order order;
    if (auto refusal = ReadLaunch(params, "credit_card", now, order)) return *refusal;
    CardFields card;
    card.number = Text(params, "card_number");
    card.month = Text(params, "month");
    card.year = Text(params, "year");
    card.cvc = Text(params, "cvc");
    card.firstName = Text(params, "first_name");
    card.lastName = Text(params, "last_name");
    card.email = Text(params, "email");
    int year = 0;
    int month = 0;
    UtcYearMonth(now, year, month);
    const ECardFault fault = CheckCard(card, year, month);
    if (fault != ECardFault::None) return Fail(PayCode::BadParams, CardFaultMessage(fault));

    ECardOutcome outcome = ECardOutcome::ThreeDSecure;
    if (const auto it = ctx_.config.testCards.find(card.number);
        it != ctx_.config.testCards.end()) {
        outcome = it->second;
    }
    // Only the outcome is kept: no card field reaches the ledger or a log.
    const bool created = OpenOrder(order, now);
    const auto finish = [&](EOrderState to) {
        if (created) ctx_.ledger.Move(order.orderNo, to, now);
    };

    const auto& cfg = ctx_.config;
    nlohmann::json data = {{"order_no", order.orderNo},
                           {"app_order_id", order.appOrderId},
                           {"url", ""},
                           {"status", static_cast<int>(EOrderState::Paying)},
                           {"monitor", {{"sub_string", nlohmann::json::array()}}},
                           {"fields", nlohmann::json::array()},
                           {"request_id", "req-" + order.orderNo},
                           {"helpers", nlohmann::json::array()}};
    switch (outcome) {
        case ECardOutcome::Decline:
            finish(EOrderState::PayFailed);
            data["step"] = "complete";
            if (const auto stored = ctx_.ledger.Find(order.orderNo)) {
                data["status"] = static_cast<int>(stored->status);
            }
            return Fail(PayCode::CardDeclined, "card declined", data);
        case ECardOutcome::Complete:
            finish(EOrderState::PaySuccess);
            data["step"] = "complete";
            break;
        case ECardOutcome::WaitForm:
            data["step"] = "wait_form";
            data["fields"] = nlohmann::json::array({{{"key", "zip_code"},
                                                     {"type", "text"},
                                                     {"title", "Zip Code"},
                                                     {"placeholder", ""}}});
            break;
        case ECardOutcome::Browser:
            data["step"] = "browser";
            data["url"] = ctx_.PageUrl("3ds", order.orderNo);
            break;
        case ECardOutcome::ThreeDSecure:
            data["step"] = "webview";
            data["url"] = ctx_.PageUrl("3ds", order.orderNo);
            data["monitor"]["sub_string"] = {cfg.successMarker, cfg.cancelMarker, cfg.failedMarker};
            data["helpers"] = nlohmann::json::array(
                {{{"sub_string", "/pay/3ds"},
                  {"content", SealHelperScript(ThreeDSecureHelper(cfg.threeDSecureCode),
                                               cfg.payCenterAppSecret)}}});
            break;
    }
    if (const auto stored = ctx_.ledger.Find(order.orderNo)) {
        data["status"] = static_cast<int>(stored->status);
    }
    PayReply reply;
    reply.data = std::move(data);
    return reply;
}

PayReply PayCenterApi::LaunchApplePay(const ParamList& params) {
    const long long now = ctx_.clock.NowSeconds();
    Order order;
    if (auto refusal = ReadLaunch(params, "apple_pay", now, order)) return *refusal;
    if (OpenOrder(order, now)) ctx_.ledger.Move(order.orderNo, EOrderState::PaySuccess, now);
    const auto stored = ctx_.ledger.Find(order.orderNo);
    PayReply reply;
    reply.data = {{"step", "complete"},
                  {"order_no", order.orderNo},
                  {"app_order_id", order.appOrderId},
                  {"status", static_cast<int>(stored ? stored->status : order.status)}};
    return reply;
}

PayReply PayCenterApi::QueryOrder(const ParamList& params) {
    const std::string orderNo = Text(params, "order_no");
    if (orderNo.empty()) return Fail(PayCode::BadParams, "order_no is missing");
    const auto order = ctx_.ledger.Find(orderNo);
    // Players see their own orders only.
    if (!order || order->service != "paycenter" || order->userId != Text(params, "app_user_id")) {
        return Fail(PayCode::UnknownOrder, "unknown order");
    }
    PayReply reply;
    reply.data = {
        {"request_id", "req-" + order->orderNo},    {"order_no", order->orderNo},
        {"app_order_id", order->appOrderId},        {"currency", order->currency},
        {"amount", AmountText(order->amount)},      {"fee", "0.00"},
        {"net_amount", AmountText(order->amount)},  {"status", static_cast<int>(order->status)},
        {"created_at", DateText(order->createdAt)}, {"pay_at", DateText(order->payAt)}};
    return reply;
}

// Uses no ledger data: the group is required, then echoed and appended to a fixed merchant name,
// while the id is 1 for every group.
PayReply PayCenterApi::Merchant(const ParamList& params) {
    const std::string group = Text(params, "group");
    if (group.empty()) return Fail(PayCode::BadParams, "group is missing");
    PayReply reply;
    reply.data = {{"id", 1},
                  {"merchant_id", "hexpop-sandbox-merchant-" + group},
                  {"gateway", "sandbox"},
                  {"group", group}};
    return reply;
}

}  // namespace hexpop::sandbox

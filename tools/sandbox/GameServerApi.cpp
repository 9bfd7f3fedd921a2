/*
 * Serves the game's HTTP interface under /api/: the shop, payment orders and KYC steps. Handle
 * takes a request through a fixed path: read the parameters, open an encrypted envelope if there
 * is one, check the signature, then the timestamp, and only then let Dispatch pick the method that
 * builds a GameReply, which Render turns into text. Orders live in ctx_.ledger, so the commit and
 * query calls need an order created earlier. KYC progress is kept here per level, under kycMutex_.
 */
#include "tools/sandbox/GameServerApi.h"

#include <httplib.h>

#include <charconv>
#include <cmath>

#include "tools/sandbox/SandboxContext.h"
#include "tools/sandbox/SandboxCrypto.h"
#include "tools/sandbox/Signatures.h"

namespace hexpop::sandbox {
namespace {

constexpr long long kUserId = 15000;
// Shown by kyc/info until the level's reward is taken, and granted by kyc/reward.
constexpr int kKycReward = 10;

// Takes a pointer so that a FindParam result can be passed straight in. An absent parameter and a
// malformed one such as "12x" both give no value, so callers report them alike.
std::optional<int> ParseInt(const std::string* text) {
    if (text == nullptr) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

GameReply Fail(int code, std::string message) {
    GameReply reply;
    reply.code = code;
    reply.message = std::move(message);
    return reply;
}

// Gives two decimals as text, so 9.5 becomes "9.50".
std::string AmountText(double amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// Coins travel in the "chips" field. The same shape serves for a balance and for the amount just
// credited.
nlohmann::json BalanceJson(long long chips) {
    return {{"money", 0.0}, {"chips", chips}, {"bonus", 0.0}};
}

// Shared by ChargeCreate and FormCommit, so both replies describe the same form.
nlohmann::json CardFieldList() {
    return nlohmann::json::array({
        {{"key", "card_number"}, {"type", "text"}, {"title", "Card Number"}, {"placeholder", ""}},
        {{"key", "expiry"}, {"type", "text"}, {"title", "Vaild Thru"}, {"placeholder", "MM/YY"}},
        {{"key", "cvc"}, {"type", "text"}, {"title", "CVC"}, {"placeholder", ""}},
        {{"key", "first_name"}, {"type", "text"}, {"title", "First Name"}, {"placeholder", ""}},
        {{"key", "last_name"}, {"type", "text"}, {"title", "Last Name"}, {"placeholder", ""}},
        {{"key", "email"}, {"type", "text"}, {"title", "Email"}, {"placeholder", ""}},
    });
}

}  // namespace

// Unwraps in the reverse order of packing: Base64, zlib, Base64 again, then AES-CBC. The signature
// covers the encrypted text and the timestamp, and is checked before any decoding, so a body with
// a bad signature never reaches the zlib or AES steps.
EnvelopeResult OpenEnvelope(const nlohmann::json& envelope, const std::string& authKey,
                            const std::string& messageKey) {
    EnvelopeResult out;
    // Fills the shared result and returns a copy of it; ok is set only at the very end, after all
    // the steps have passed.
    const auto fail = [&](int code, std::string why) {
        out.code = code;
        out.error = std::move(why);
        return out;
    };
    if (!envelope.contains("encrypted") || !envelope["encrypted"].is_string()) {
        return fail(GameCode::CommonErrorCode, "envelope: \"encrypted\" must be a text");
    }
    if (!envelope.contains("timestamp") ||
        !(envelope["timestamp"].is_number_integer() || envelope["timestamp"].is_string())) {
        return fail(GameCode::CommonErrorCode, "envelope: \"timestamp\" is missing");
    }
    if (!envelope.contains("signature") || !envelope["signature"].is_string()) {
        return fail(GameCode::SignError, "envelope: no signature");
    }
    const std::string encrypted = envelope["encrypted"].get<std::string>();
    // The signature is computed over text, so a numeric timestamp is written out in digits:
    // 1700000000 becomes "1700000000". A string is taken as it is, because dump() would put quotes
    // around it.
    const std::string timestamp = envelope["timestamp"].is_string()
                                      ? envelope["timestamp"].get<std::string>()
                                      : envelope["timestamp"].dump();
    std::string given = envelope["signature"].get<std::string>();
    // Lets a signature in upper case compare the same as one in lower case. The cast to unsigned
    // char is needed because std::tolower is undefined for negative values.
    for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!ConstantTimeEquals(given, EnvelopeSignature(encrypted, timestamp, authKey))) {
        return fail(GameCode::SignError, "envelope signature mismatch");
    }
    const auto zipped = Base64Decode(encrypted);
    if (!zipped) return fail(GameCode::CommonErrorCode, "envelope: outer Base64 is broken");
    const auto cipherText = ZlibInflate(*zipped);
    if (!cipherText) return fail(GameCode::CommonErrorCode, "envelope: zlib stream is broken");
    const auto cipher = Base64Decode(*cipherText);
    if (!cipher) return fail(GameCode::CommonErrorCode, "envelope: inner Base64 is broken");
    // Any IV works: the sender's IV travels as the first block and is dropped here.
    const std::string zeroIv(16, '\0');
    // In CBC the IV affects only the first plaintext block; each later block depends on the
    // ciphertext block before it. So a wrong IV garbles just the 16 bytes that are cut off below.
    const auto plain = AesCbcDecrypt(messageKey, zeroIv, *cipher);
    // The size test also protects substr(16), which throws on a shorter string. Exactly 16 bytes
    // pass and give an empty body.
    if (!plain || plain->size() < 16) {
        return fail(GameCode::CommonErrorCode, "envelope: cannot decrypt");
    }
    out.ok = true;
    out.body = plain->substr(16);
    return out;
}

// Builds the common frame around a reply. The message is repeated under "error" when the code is
// not Succ, and "data" is left out when it is null. With zip the JSON is compressed and then
// Base64-encoded, so the result is still plain text.
std::string GameServerApi::Render(const GameReply& reply, long long now, bool zip) {
    nlohmann::json doc = {{"code", reply.code},
                          {"time", now},
                          {"message", reply.message},
                          {"error", reply.code == GameCode::Succ ? "" : reply.message}};
    if (!reply.data.is_null()) doc["data"] = reply.data;
    const std::string text = doc.dump();
    return zip ? Base64Encode(ZlibCompress(text)) : text;
}

// The pattern captures what follows "/api/", so "/api/charge/mall" reaches Handle as
// "charge/mall". The handler keeps this pointer, so the object must outlive the server's use of
// it.
void GameServerApi::Register(httplib::Server& server) {
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    server.Get(R"(/api/(.+))", handler);
    server.Post(R"(/api/(.+))", handler);
}

// Forgets tokens, verification and taken rewards for all levels, so each level's reward can be
// earned again.
void GameServerApi::ResetKyc() {
    std::lock_guard lock(kycMutex_);
    kyc_.clear();
}

void GameServerApi::Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string api = req.matches[1];
    // Read once, so the timestamp check and the time in the reply use the same moment.
    const long long now = ctx_.clock.NowSeconds();
    ParsedParams parsed = ReadParams(req);
    // Sets the body and a content type that fits it. Failures found before gz_compress has been
    // read are sent uncompressed.
    const auto answer = [&](const GameReply& reply, bool zip) {
        res.set_content(Render(reply, now, zip), zip ? "text/plain" : "application/json");
    };
    if (!parsed.error.empty()) {
        answer(Fail(GameCode::CommonErrorCode, parsed.error), false);
        return;
    }
    if (parsed.isJson && FindParam(parsed.params, "encrypted") != nullptr) {
        // With exceptions turned off, a body that does not parse gives a discarded value;
        // contains() is false on it, so OpenEnvelope rejects it.
        const auto envelope = nlohmann::json::parse(req.body, nullptr, false);
        const EnvelopeResult opened =
            OpenEnvelope(envelope, ctx_.config.authKey, ctx_.config.messageEncryptKey);
        if (!opened.ok) {
            answer(Fail(opened.code, opened.error), false);
            return;
        }
        ctx_.stats.CountEnvelope(req.path);
        // The decrypted body goes through ReadParams again as if it had been posted directly. The
        // result replaces parsed, so from here on the inner parameters and the inner signature
        // count, and an enveloped request has to pass both signature checks.
        httplib::Request inner;
        inner.method = "POST";
        inner.body = opened.body;
        inner.set_header("Content-Type", "application/json");
        parsed = ReadParams(inner);
        if (!parsed.error.empty() || !parsed.isJson) {
            answer(Fail(GameCode::CommonErrorCode, "envelope: the body is not a JSON object"),
                   false);
            return;
        }
    }
    // Looked up after the envelope is opened, so that the flag may come from the inner body. Any
    // value other than "1" means no compression.
    const std::string* gz = FindParam(parsed.params, "gz_compress");
    const bool zip = gz != nullptr && *gz == "1";
    std::string given = parsed.signature;
    for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string expected =
        GameServerSignature(parsed.params, parsed.isGet, ctx_.config.authKey);
    // The signature comes before the timestamp check, so a request with altered parameters is
    // refused before its timestamp is considered.
    if (given.empty() || !ConstantTimeEquals(given, expected)) {
        answer(Fail(GameCode::SignError, "signature error"), zip);
        return;
    }
    // A signed request from long ago (or far ahead) is a replay, whatever it asks.
    if (auto stale = ctx_.replays.CheckTimestamp(parsed.params, now)) {
        answer(Fail(GameCode::CommonErrorCode, *stale), zip);
        return;
    }
    GameReply reply = Dispatch(api, parsed.params);
    // Unknown names get HTTP status 404, while other failures are told apart by the code in the
    // body. The test compares the message text, so it must stay the same as in Dispatch and Kyc.
    if (reply.code == GameCode::ServerError && reply.message == "unknown api") {
        res.status = 404;
    }
    answer(reply, zip);
}

GameReply GameServerApi::Dispatch(const std::string& api, const ParamList& params) {
    if (api == "charge/mall") return Mall();
    if (api == "charge/channel") return Channels();
    if (api == "charge/webview/commit") return WebviewCommit(params);
    if (api == "charge/form/commit") return FormCommit(params);
    // rfind with position 0 is a "starts with" test. The rest of the name is the method:
    // "charge/create/paypal" passes "paypal".
    if (api.rfind("charge/create/", 0) == 0) {
        return ChargeCreate(api.substr(std::string("charge/create/").size()), params);
    }
    if (api == "charge/recommend/channel") {
        GameReply reply;
        reply.data = {{"channel", "paypal"}, {"fields", nlohmann::json::array()}};
        return reply;
    }
    if (api == "payment/user/channel") {
        GameReply reply;
        reply.data = {
            {"white_list", nlohmann::json::array()},
            {"channel_list",
             {{"credit_card", nlohmann::json::array()}, {"paypal", nlohmann::json::array()}}}};
        return reply;
    }
    if (api == "payment/order") return PaymentOrder(params);
    if (api == "payment/query") return PaymentQuery(params);
    if (api.rfind("kyc/", 0) == 0) return Kyc(api, params);
    return Fail(GameCode::ServerError, "unknown api");
}

// Hands out the configured commodities; ChargeCreate and PaymentOrder look up the requested
// charge_id in the same configuration.
GameReply GameServerApi::Mall() {
    GameReply reply;
    reply.data = {{"list", ctx_.config.commodities},
                  {"config", {{"diamond", "coins"}}},
                  {"season_card_list", nlohmann::json::array()}};
    return reply;
}

// The names listed here are the two channels that ChargeCreate accepts.
GameReply GameServerApi::Channels() {
    GameReply reply;
    reply.data = nlohmann::json::array(
        {{{"name", "paypal"}, {"method", ""}, {"merchant_id", "hexpop-sandbox-merchant"}},
         {{"name", "credit_card"}, {"method", ""}, {"merchant_id", "hexpop-sandbox-merchant"}}});
    return reply;
}

// Opens an order and returns the page where the user pays. The card channel can take two calls:
// without a usable charge_id it returns the form and creates no order; with one it goes on like
// paypal.
GameReply GameServerApi::ChargeCreate(const std::string& method, const ParamList& params) {
    const std::string* name = FindParam(params, "name");
    const auto chargeId = ParseInt(FindParam(params, "charge_id"));
    const long long now = ctx_.clock.NowSeconds();
    if (!chargeId && method == "credit_card") {
        // The card channel without a package first asks for the card form.
        GameReply reply;
        reply.data = {{"step", "wait_form"},
                      {"charge_id", 0},
                      {"order_id", ""},
                      {"url", ""},
                      {"js", ""},
                      {"monitor", {{"sub_string", nlohmann::json::array()}}},
                      {"javascript", nlohmann::json::array()},
                      {"fields", CardFieldList()},
                      {"_channel", "credit_card"},
                      {"user_id", kUserId},
                      {"channel", "credit_card"}};
        return reply;
    }
    if (!chargeId) return Fail(GameCode::CommonErrorCode, "charge_id is missing");
    const nlohmann::json* commodity = FindCommodity(ctx_.config, *chargeId);
    if (commodity == nullptr) return Fail(GameCode::CommonErrorCode, "unknown charge_id");
    // The "name" parameter wins over the method in the path, and paypal is the fallback when both
    // are empty. A call to "charge/create/credit_card" with a charge_id and name=paypal therefore
    // makes a paypal order.
    std::string channel = name != nullptr && !name->empty() ? *name : method;
    if (channel.empty()) channel = "paypal";
    if (channel != "paypal" && channel != "credit_card") {
        return Fail(GameCode::CommonErrorCode, "unknown channel");
    }
    Order order;
    order.orderNo = ctx_.NewOrderNo(channel + "_GS");
    // Both numbers are the same, so payment/query, which searches by app order id, also finds
    // orders made here.
    order.appOrderId = order.orderNo;
    order.service = "game";
    order.channel = channel;
    order.chargeId = *chargeId;
    // Price and coins come from the configuration, not from the request, so the client can't
    // choose them.
    order.amount = (*commodity)["amount"].get<double>();
    order.currency = "USD";
    order.coins = CommodityCoins(*commodity);
    order.createdAt = now;
    // Takes back the ledger's version of the order, because order.id is not set here and the card
    // reply below needs it.
    order = ctx_.ledger.Create(order);
    // The order must exist before it can be moved. It becomes Paying now because the reply already
    // sends the user to the payment page.
    ctx_.ledger.Move(order.orderNo, EOrderState::Paying, now);
    const auto& cfg = ctx_.config;
    GameReply reply;
    reply.data = {
        {"step", "webview"},
        {"charge_id", order.chargeId},
        {"order_id", order.orderNo},
        {"url", ctx_.PageUrl(channel == "paypal" ? "paypal" : "3ds", order.orderNo)},
        {"monitor", {{"sub_string", {cfg.successMarker, cfg.cancelMarker, cfg.failedMarker}}}}};
    if (channel == "credit_card") {
        reply.data["js"] = "";
        reply.data["javascript"] = nlohmann::json::array();
        reply.data["fields"] = nlohmann::json::array();
        reply.data["_channel"] = channel;
        reply.data["user_id"] = kUserId;
        reply.data["id"] = order.id;
        reply.data["channel"] = channel;
    }
    return reply;
}

// Called after the hosted page is done. It reports the outcome the ledger holds and collects the
// order's coins, without taking the client's word for either.
GameReply GameServerApi::WebviewCommit(const ParamList& params) {
    const std::string* orderId = FindParam(params, "order_id");
    if (orderId == nullptr || orderId->empty()) {
        return Fail(GameCode::CommonErrorCode, "order_id is missing");
    }
    const auto order = ctx_.ledger.Find(*orderId);
    // An order of another service gets the same answer as one that does not exist.
    if (!order || order->service != "game") {
        return Fail(GameCode::CommonErrorCode, "unknown order");
    }
    // The ledger decides: the hosted page recorded the outcome when the user pressed a button.
    const long long coins = ctx_.ledger.TakeCoins(order->orderNo);
    GameReply reply;
    // "error" is empty for PaySuccess and otherwise holds the name of the state. is_push is 1 only
    // when this call collected coins.
    reply.data = {
        {"step", "complete"},
        {"charge_id", order->chargeId},
        {"status", static_cast<int>(order->status)},
        {"order_id", order->orderNo},
        {"balance", BalanceJson(ctx_.ledger.Balance(ctx_.config.startCoins))},
        {"user_id", kUserId},
        {"id", order->id},
        {"error", order->status == EOrderState::PaySuccess ? "" : OrderStateName(order->status)},
        {"error_handle", 0},
        {"charge_amount", BalanceJson(coins)},
        {"channel", order->channel},
        {"net_amount", AmountText(order->amount)},
        {"adjust", {{"amount", order->amount}, {"is_push", coins > 0 ? 1 : 0}}}};
    return reply;
}

// Refuses card data: the refusal stands in the error fields inside data, next to the form
// description, and the ledger is not touched. A given order_id is echoed back.
GameReply GameServerApi::FormCommit(const ParamList& params) {
    const std::string* orderId = FindParam(params, "order_id");
    GameReply reply;
    reply.data = {{"step", "wait_form"},
                  {"charge_id", 0},
                  {"order_id", orderId ? *orderId : ""},
                  {"url", ""},
                  {"fields", CardFieldList()},
                  {"user_id", kUserId},
                  {"error", "card forms are taken by the pay center"},
                  {"error_code", 400},
                  {"channel", "credit_card"}};
    return reply;
}

// Creates an order for a payment run elsewhere. Unlike ChargeCreate, it accepts any non-empty
// channel name, returns no page address and does not move the order to Paying.
GameReply GameServerApi::PaymentOrder(const ParamList& params) {
    const std::string* name = FindParam(params, "name");
    const auto chargeId = ParseInt(FindParam(params, "charge_id"));
    if (name == nullptr || name->empty()) return Fail(GameCode::CommonErrorCode, "name is missing");
    if (!chargeId) return Fail(GameCode::CommonErrorCode, "charge_id is missing");
    const nlohmann::json* commodity = FindCommodity(ctx_.config, *chargeId);
    if (commodity == nullptr) return Fail(GameCode::CommonErrorCode, "unknown charge_id");
    Order order;
    order.orderNo = ctx_.NewOrderNo(*name + "_PO");
    order.appOrderId = order.orderNo;
    order.service = "game";
    order.channel = *name;
    order.chargeId = *chargeId;
    order.amount = (*commodity)["amount"].get<double>();
    order.currency = "USD";
    order.coins = CommodityCoins(*commodity);
    order.createdAt = ctx_.clock.NowSeconds();
    order = ctx_.ledger.Create(order);
    GameReply reply;
    reply.data = {{"app_order_id", order.orderNo},
                  {"amount", order.amount},
                  {"call_back_url", ctx_.baseUrl + "/pay/notify"},
                  {"currency", order.currency},
                  {"charge_id", order.chargeId},
                  {"step", "create"},
                  {"except_risk_control", false},
                  {"app_data", ""},
                  {"white_list", nlohmann::json::array()},
                  {"kyc_info",
                   {{"kyc_level", ""},
                    {"status", 0},
                    {"need_kyc", 0},
                    {"token", ""},
                    {"kyc_source", 0},
                    {"is_artificial", false}}},
                  {"extra_params", nlohmann::json::object()}};
    return reply;
}

// Only reads: it reports the order's state and the balance but collects no coins, which is why
// is_push is fixed at 0.
GameReply GameServerApi::PaymentQuery(const ParamList& params) {
    const std::string* appOrderId = FindParam(params, "app_order_id");
    if (appOrderId == nullptr || appOrderId->empty()) {
        return Fail(GameCode::CommonErrorCode, "app_order_id is missing");
    }
    const auto order = ctx_.ledger.FindByAppOrderId("game", *appOrderId);
    if (!order) return Fail(GameCode::CommonErrorCode, "unknown order");
    // Stays null in the reply when the order's commodity is not found in the configuration.
    nlohmann::json recommend = nullptr;
    if (const nlohmann::json* c = FindCommodity(ctx_.config, order->chargeId)) recommend = *c;
    GameReply reply;
    // Here net_amount is a number, while WebviewCommit sends it as text with two decimals.
    reply.data = {{"id", order->id},
                  {"order_no", order->orderNo},
                  {"app_order_id", order->appOrderId},
                  {"charge_id", order->chargeId},
                  {"amount", order->amount},
                  {"status", static_cast<int>(order->status)},
                  {"source_name", order->channel},
                  {"balance", BalanceJson(ctx_.ledger.Balance(ctx_.config.startCoins))},
                  {"net_amount", order->amount},
                  {"recommend_charge", recommend},
                  {"error_code", 0},
                  {"error_msg", ""},
                  {"tips_msg", ""},
                  {"kyc_info_optional",
                   {{"token", ""},
                    {"kyc_level", ""},
                    {"status", 0},
                    {"need_kyc", 0},
                    {"reward_bonus", 0},
                    {"kyc_type", 0},
                    {"kyc_source", 0},
                    {"is_artificial", false},
                    {"kyc_trigger_source", 0},
                    {"real_certification", 0},
                    {"need_certification", 0}}},
                  {"adjust", {{"amount", order->amount}, {"is_push", 0}}}};
    return reply;
}

// Walks one level through token, submit and reward. The lock is held for the whole call, so two
// requests can't interleave between a check and the change that depends on it.
GameReply GameServerApi::Kyc(const std::string& api, const ParamList& params) {
    const std::string* level = FindParam(params, "kyc_level");
    if (level == nullptr || level->empty()) {
        return Fail(GameCode::CommonErrorCode, "kyc_level is missing");
    }
    std::lock_guard lock(kycMutex_);
    // The first mention of a level creates its entry, so kyc/info and kyc/status also work before
    // a token was requested.
    KycEntry& entry = kyc_[*level];
    // Status: 0 not started, 1 token issued, 2 verified.
    const auto status = [&] { return entry.verified ? 2 : (entry.token.empty() ? 0 : 1); };
    GameReply reply;
    if (api == "kyc/token") {
        // A level keeps its token: asking again returns the same one.
        if (entry.token.empty()) entry.token = "kyc-" + RandomAlnum(24);
        reply.data = {{"status", status()}, {"token", entry.token}};
    } else if (api == "kyc/submit") {
        const auto type = ParseInt(FindParam(params, "kyc_type"));
        if (!type) return Fail(GameCode::CommonErrorCode, "kyc_type is missing");
        if (entry.token.empty())
            return Fail(GameCode::CommonErrorCode, "ask for a kyc token first");
        // Set before the reply is built, so kyc_status already reads 2.
        entry.verified = true;
        entry.kycType = *type;
        reply.data = {{"status", 1}, {"kyc_status", status()}};
    } else if (api == "kyc/info") {
        reply.data = {{"token", entry.token},
                      {"kyc_level", *level},
                      {"status", status()},
                      {"need_kyc", entry.verified ? 0 : 1},
                      {"reward_bonus", entry.rewardTaken ? 0 : kKycReward},
                      {"kyc_type", entry.kycType},
                      {"kyc_source", 1},
                      {"is_artificial", false}};
    } else if (api == "kyc/reward") {
        // The first call after verification grants 10 and marks the reward as taken; a later call,
        // or one before verification, answers with status 0 and reward 0.
        const bool grant = entry.verified && !entry.rewardTaken;
        if (grant) entry.rewardTaken = true;
        reply.data = {{"status", grant ? 1 : 0}, {"reward_bonus", grant ? kKycReward : 0}};
    } else if (api == "kyc/status") {
        reply.data = {{"status", status()}, {"kyc_level", *level}};
    } else {
        return Fail(GameCode::ServerError, "unknown api");
    }
    return reply;
}

}  // namespace hexpop::sandbox

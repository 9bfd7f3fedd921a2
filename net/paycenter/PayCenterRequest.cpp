#include "net/paycenter/PayCenterRequest.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/TimeZone.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/Identifiers.h"
#include "payment/utils/ServerTimeTool.h"

namespace hexpop {

namespace {
struct PayCenterTimezoneCache {
    std::string value;
};
}  // namespace

PayCenterRequest::PayCenterRequest(OnPayCenterResult onResult) : OnResult(std::move(onResult)) {
    auto* config = FunctionDefine::Instance();
    AddParam("nonce", CreateNoncestr());
    AddParam("app_key", config ? config->payCenterAppKey : std::string());
    AddParam("app_user_id", static_cast<int32_t>(Identifiers::GetUserId()));
}

std::string PayCenterRequest::CreateNoncestr() {
    // From the system's entropy, not the game's seeded generator: a run with a fixed seed (a
    // simulation, a test, a restarted game) would send the nonces of the run before it again,
    // which a pay center that refuses replays must refuse.
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out;
    for (int i = 0; i < 16; ++i) out += nonceChars[pick(device)];
    return out;
}

void PayCenterRequest::AutoTimestampParam() {
    int32_t now = ServerTimeTool::ServerTimeSpanSecondsInt32();
    for (auto& [key, value] : Params)
        if (key == "timestamp") {
            // Overwriting keeps a single timestamp however often the request is rendered;
            // appending on each retry would add a second one to both the fields and the signed
            // text.
            value = now;
            return;
        }
    AddParam("timestamp", now);
}

std::string PayCenterRequest::GenSignature() {
    SortParams(Params);
    std::string text;
    for (auto& [key, value] : Params) {
        // Pairs the renderings leave out are not signed either, so form and signature agree.
        if (key.empty() || IsAbsent(value)) continue;
        text += hx::Base64::Encode(key) + hx::Base64::Encode(ParamText(value)) + "&";
    }
    auto* config = FunctionDefine::Instance();
    text += config ? config->payCenterAppSecret : std::string();
    signature = GetMD5x2(text);
    // The signed text ends with the secret: only the digest is logged.
    std::string line(DebugLog::Deposit);
    line.append("【PayCenterRequest ").append(api).append("】").append(DebugLog::End);
    hx::Log::Info(line.append(" signatured=").append(signature));
    return signature;
}

std::string PayCenterRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    std::string query = std::string("signature=") + signature;
    // The pairs the signature covers, no others.
    for (auto& [key, text] : TextFields(Params, api))
        query.append("&").append(UrlEncode(key)).append("=").append(UrlEncode(text));
    return query;
}

std::vector<hx::HttpFormField> PayCenterRequest::GenWWWForm() {
    AutoTimestampParam();
    std::vector<hx::HttpFormField> form;
    for (auto& [key, value] : Params) {
        bool integer =
            std::holds_alternative<int32_t>(value) || std::holds_alternative<uint32_t>(value) ||
            std::holds_alternative<int64_t>(value) || std::holds_alternative<uint64_t>(value);
        if (integer) {
            form.push_back({key, FormIntegerText(value), false});
        } else if (std::holds_alternative<std::string>(value)) {
            form.push_back({key, std::get<std::string>(value), false});
        } else {
            hx::Log::Error("PayCenterRequest Wrong WWWForm Field key=" + key);
        }
    }
    // Signing reorders Params, so it waits until the loop above has ended.
    GenSignature();
    form.push_back({SignatureName, signature, false});
    return form;
}

void PayCenterRequest::SetNetloomFields(hx::HttpRequestData& request) {
    AutoTimestampParam();
    // Fields are rendered as text, and the signature is appended last because it is not part of
    // the signed pairs.
    for (auto& [key, text] : TextFields(Params, api)) request.form.push_back({key, text, false});
    GenSignature();
    request.form.push_back({SignatureName, signature, false});
}

std::string PayCenterRequest::GenPostJsonData() {
    AutoTimestampParam();
    ReplaceInvalidUtf8(Params);  // signed as sent
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const Param* param : SentParams(Params, api, "PayCenterRequest GenPostData")) {
        const auto& [key, value] = *param;
        if (auto* i = std::get_if<int32_t>(&value))
            body[key] = *i;
        else if (auto* u = std::get_if<uint32_t>(&value))
            body[key] = *u;
        else if (auto* l = std::get_if<int64_t>(&value))
            body[key] = *l;
        else if (auto* ul = std::get_if<uint64_t>(&value))
            body[key] = *ul;
        else if (auto* d = std::get_if<double>(&value))
            body[key] = *d;
        else if (auto* f = std::get_if<float>(&value))
            body[key] = *f;
        else if (auto* s = std::get_if<std::string>(&value))
            body[key] = *s;
        else if (auto* b = std::get_if<bool>(&value))
            body[key] = *b;
        else
            hx::Log::Error("PayCenterRequest Wrong WWWForm Field key=" + key);
    }
    GenSignature();
    body[SignatureName] = signature;
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PayCenterRequest::GetMD5x2(const std::string& text) {
    return hx::Crypto::ToHex(hx::Crypto::Md5(text), false);
}
std::string PayCenterRequest::GetMD5X2(const std::string& text) {
    return hx::Crypto::ToHex(hx::Crypto::Md5(text), true);
}
std::string PayCenterRequest::Hash(const std::string& text) {
    return hx::Crypto::ToHex(hx::Crypto::Sha1(text), true);
}

std::string PayCenterRequest::Timezone() {
    auto* cache = &hx::Service<PayCenterTimezoneCache>();
    if (cache->value.empty()) {
        std::string name = hx::TimeZone::DisplayName();
        size_t open = name.find('(');
        size_t close = open == std::string::npos ? open : name.find(')', open);
        if (close != std::string::npos) cache->value = name.substr(open + 1, close - open - 1);
    }
    return cache->value;
}

void PayCenterRequest::Post() {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the request, so
    // one built on the stack cannot be sent.
    NetloomPayCenterManager::Post(shared_from_this());
}
void PayCenterRequest::Get() {
    NetloomPayCenterManager::Get(shared_from_this());
}

}  // namespace hexpop

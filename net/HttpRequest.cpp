/*
 * Gathers a request's parameters, signs them and renders them as a GET query, form fields or a
 * JSON body. Each rendering first makes sure Params holds a timestamp, then has GenSignature sort
 * Params and hash them together with the configured key, and includes the result as the signature.
 * Post and Get hand the request to NetloomManager, which picks the rendering and sends it.
 * Rendering changes Params, signature and signatured, and it runs again for each attempt.
 */
#include "net/HttpRequest.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/TimeZone.h"
#include "net/NetloomManager.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/ServerTimeTool.h"

namespace hexpop {

namespace {

struct TimezoneCache {
    std::string value;
    bool computed = false;
};

const std::string& AuthKey() {
    static const std::string empty;
    auto* config = FunctionDefine::Instance();
    return config ? config->authKey : empty;
}

}  // namespace

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
    AddParam("timezone", crackTimezone());
    AddParam("language", crackCommon() + hx::DeviceInfo::SystemLanguageName());
    AddParam("distinct_id", distinct_id);
}

void HttpRequest::UseGZipCompress() {
    zip = true;
    AddParam("gz_compress", 1);
}

// Encryption works on the raw JSON body alone, so it needs useRawData: the manager passes only
// that body through its encryption step. The body still goes out plain when the configuration has
// message encryption off.
void HttpRequest::UseEncrypt() {
    isEncrypt = true;
    useRawData = true;
}

// Pins the timestamp: AutoTimestampParam leaves a present value alone while updateTimestamp is
// false, so retries carry t again.
void HttpRequest::SetNotUpdateTimestamp(int32_t t) {
    updateTimestamp = false;
    AddParam("timestamp", t);
}

std::string HttpRequest::Timezone() {
    auto* cache = &hx::Service<TimezoneCache>();
    // Worked out and logged once; later calls return the stored text even if the device's zone
    // changes.
    if (!cache->computed) {
        cache->value = std::to_string(hx::TimeZone::LocalOffsetSeconds() / 3600);
        cache->computed = true;
        hx::Log::Info(std::string(DebugLog::HttpError) + "本地时区 => UTC：" + cache->value +
                      DebugLog::End);
    }
    return cache->value;
}

std::string HttpRequest::TimezoneOld() {
    std::string name = hx::TimeZone::DisplayName();
    size_t open = name.find('(');
    // A name such as "(UTC+01:00) Paris" yields "UTC+01:00"; without an opening bracket and a
    // closing one after it the result is empty.
    size_t close = open == std::string::npos ? open : name.find(')', open);
    if (close == std::string::npos) return "";
    return name.substr(open + 1, close - open - 1);
}

void HttpRequest::AutoTimestampParam() {
    for (auto& [key, value] : Params) {
        if (key != "timestamp") continue;
        // An existing stamp is replaced in place, so a resend does not gain a second one.
        if (updateTimestamp) value = ServerTimeTool::ServerTimeSpanSecondsInt32();
        return;
    }
    AddParam("timestamp", ServerTimeTool::ServerTimeSpanSecondsInt32());
}

int64_t HttpRequest::GetParamTimeStamp() const {
    for (auto& [key, value] : Params) {
        if (key != "timestamp") continue;
        std::string text = ParamText(value);
        try {
            // stoll throws on text without a leading number or out of range; the server time then
            // stands in.
            return std::stoll(text);
        } catch (const std::exception&) {
            break;
        }
    }
    return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

std::string HttpRequest::Hash(const std::string& text) {
    return hx::Crypto::ToHex(hx::Crypto::Sha1(text), true);
}

std::string HttpRequest::GenSignature() {
    // The hash depends on the order of the pairs, so they are sorted first; this reorders Params
    // itself.
    SortParams(Params);
    std::string canonical;
    bool first = true;
    for (auto& [key, value] : Params) {
        // Pairs the renderings leave out are not signed either, so form and signature agree.
        if (key == "file" || key.empty() || IsAbsent(value)) continue;
        std::string text = ParamText(value);
        if (isGet && key.find("picture") != std::string::npos) {
            std::string escaped;
            for (char c : text) escaped += c == '&' ? std::string("%26") : std::string(1, c);
            text = escaped;
        }
        if (!first) canonical += '&';
        canonical += key + "=" + text;
        first = false;
    }
    // The key follows the last pair with no separator: a=1 and b=2 sign as "a=1&b=2" plus the key.
    // Without a configuration nothing is appended.
    signature = canonical + AuthKey();
    std::string digest = Hash(signature);
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    signatured = digest;
    if (needLog >= 1)
        hx::Log::Info(std::string(DebugLog::HttpRequest) + "【Request " + api + "】" +
                      DebugLog::End);
    return signatured;
}

std::string HttpRequest::GenEncryptSignature(const nlohmann::ordered_json& envelope) {
    std::string encrypted = envelope.value("encrypted", std::string{});
    // dump writes a JSON number as bare digits, so 1700000000 is signed as timestamp=1700000000.
    // Both fields must be in the envelope before this call, or they are signed as empty text.
    std::string timestamp = envelope.contains("timestamp") ? envelope["timestamp"].dump() : "";
    encryptSignature = "encrypted=" + encrypted + "&timestamp=" + timestamp + AuthKey();
    std::string digest = Hash(encryptSignature);
    for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    encryptSignatured = digest;
    if (needLog >= 1)
        hx::Log::Info(std::string(DebugLog::HttpRequest) + "【Request " + api +
                      "】EncryptSignature");
    return encryptSignatured;
}

std::string HttpRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    // Keys and values are percent-encoded: "&" travels as "%26", and so does every other
    // character that would change the query's meaning ("#", "+", "%", "=", spaces).
    std::string query = "signature=" + signatured;
    // The pairs the signature covers, no others.
    for (auto& [key, text] : TextFields(Params, api))
        query.append("&").append(UrlEncode(key)).append("=").append(UrlEncode(text));
    return query;
}

std::vector<hx::HttpFormField> HttpRequest::GenWWWForm() {
    AutoTimestampParam();
    std::vector<hx::HttpFormField> form;
    for (const Param* param : SentParams(Params, api, "HttpRequest WWWForm")) {
        const auto& [key, value] = *param;
        if (IsIntegerParam(value)) {
            form.push_back({key, FormIntegerText(value), false});
        } else if (std::holds_alternative<std::string>(value)) {
            form.push_back({key, std::get<std::string>(value), false});
        } else {
            hx::Log::Error("Wrong WWWForm Field key=" + key);
        }
    }
    if (!fileData.empty()) form.push_back({"file", fileData, true});
    GenSignature();
    form.push_back({SignatureName, signatured, false});
    return form;
}

void HttpRequest::SetNetloomFields(hx::HttpRequestData& request) {
    AutoTimestampParam();
    for (auto& [key, text] : TextFields(Params, api)) request.form.push_back({key, text, false});
    if (!fileData.empty()) request.form.push_back({"file", fileData, true});
    GenSignature();
    request.form.push_back({SignatureName, signatured, false});
}

std::string HttpRequest::GenPostJsonData() {
    AutoTimestampParam();
    ReplaceInvalidUtf8(Params);  // signed as sent
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const Param* param : SentParams(Params, api, "HttpRequest GenPostData")) {
        const auto& [key, value] = *param;
        // Values go in as text, in the same form GenSignature signs.
        body[key] = ParamText(value);
    }
    GenSignature();
    body[SignatureName] = signatured;
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void HttpRequest::Post() {
    // shared_from_this needs the request to be owned by a shared_ptr already; a stack object would
    // throw std::bad_weak_ptr here.
    NetloomManager::Post(shared_from_this());
}
void HttpRequest::Get() {
    NetloomManager::Get(shared_from_this());
}

}  // namespace hexpop

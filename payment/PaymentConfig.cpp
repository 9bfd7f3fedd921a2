/*
 * Turns a JSON settings file into a checked PaymentConfig, or into nothing plus a reason.
 * LoadPaymentConfig reads the bytes and passes them to PaymentConfigFromJson, with the path as the
 * origin that opens each message. There the fields are read in turn, then the address and the key
 * lengths are checked, so a caller gets a whole configuration or none.
 */
#include "payment/PaymentConfig.h"

#include <fstream>
#include <sstream>

#include "engine/platform/HttpClient.h"
#include "payment/utils/JsonHelper.h"

namespace hexpop {

namespace {

// Returns false so that a reader can report and give up in one statement. With a null error the
// text is dropped.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// An absent key fails only when required; otherwise out keeps the value it came with. A key that
// is present must hold a string even when it is optional, so a JSON null is refused.
bool ReadText(const Json& doc, const char* key, std::string& out, const std::string& origin,
              std::string* error, bool required) {
    auto it = doc.find(key);
    if (it == doc.end()) return required ? Fail(error, origin + ": " + key + " is missing") : true;
    if (!it->is_string()) return Fail(error, origin + ": " + key + " must be a text");
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& doc, const char* key, bool& out, const std::string& origin,
              std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) return Fail(error, origin + ": " + key + " must be true or false");
    out = it->get<bool>();
    return true;
}

bool AesKeyLength(size_t n) {
    return n == 16 || n == 24 || n == 32;
}

}  // namespace

std::optional<PaymentConfig> PaymentConfigFromJson(const std::string& text,
                                                   const std::string& origin, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, caught by the next test
    // along with arrays and bare numbers.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(error, origin + ": not a JSON object");
        return std::nullopt;
    }
    PaymentConfig c;
    // The chain stops at the first field that fails, so error describes that field and no later
    // one overwrites it.
    bool ok = ReadText(doc, "payCenterUrl", c.payCenterUrl, origin, error, true) &&
              ReadText(doc, "payCenterAppKey", c.payCenterAppKey, origin, error, true) &&
              ReadText(doc, "payCenterAppSecret", c.payCenterAppSecret, origin, error, true) &&
              ReadBool(doc, "isOpenMessageEncrypt", c.isOpenMessageEncrypt, origin, error) &&
              ReadText(doc, "messageEncryptKey", c.messageEncryptKey, origin, error, false) &&
              ReadText(doc, "authKey", c.authKey, origin, error, true) &&
              ReadText(doc, "buildCode", c.buildCode, origin, error, false) &&
              ReadBool(doc, "isPayCenter", c.isPayCenter, origin, error) &&
              ReadText(doc, "serverEmail", c.serverEmail, origin, error, false);
    if (!ok) return std::nullopt;
    while (!c.payCenterUrl.empty() && c.payCenterUrl.back() == '/') c.payCenterUrl.pop_back();
    // The trailing slashes are gone by now and one is put back for the check alone; an empty
    // answer means the address is accepted.
    if (std::string why = hx::HttpClient::CheckUrl(c.payCenterUrl + "/"); !why.empty()) {
        Fail(error, origin + ": payCenterUrl: " + why);
        return std::nullopt;
    }
    // Lengths only: the values are secrets.
    if (c.isOpenMessageEncrypt && !AesKeyLength(c.messageEncryptKey.size())) {
        Fail(error, origin + ": messageEncryptKey must be 16, 24 or 32 bytes long (it is " +
                        std::to_string(c.messageEncryptKey.size()) + ")");
        return std::nullopt;
    }
    // Needed whether or not messages are encrypted, unlike the key above.
    if (!AesKeyLength(c.payCenterAppSecret.size())) {
        Fail(error, origin + ": payCenterAppSecret must be 16, 24 or 32 bytes long (it is " +
                        std::to_string(c.payCenterAppSecret.size()) + ")");
        return std::nullopt;
    }
    return c;
}

std::optional<PaymentConfig> LoadPaymentConfig(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, path + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file leaves the buffer empty, which is then reported as not a JSON object.
    buffer << in.rdbuf();
    return PaymentConfigFromJson(buffer.str(), path, error);
}

}  // namespace hexpop

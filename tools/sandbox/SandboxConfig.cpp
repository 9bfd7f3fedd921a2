#include "tools/sandbox/SandboxConfig.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace hexpop::sandbox {
namespace {

// Only an absent key gives the fallback. A key that is present with another type, null included,
// throws even when it is optional. An empty string passes here, required or not, and is left to
// ValidateSandboxConfig.
std::string ReadText(const nlohmann::json& doc, const std::string& origin, const char* key,
                     const std::string& fallback, bool required) {
    // This test must come before doc[key]: on a const json, operator[] with a missing key is
    // undefined behaviour.
    if (!doc.contains(key)) {
        if (required) throw SandboxError(origin + ": \"" + key + "\" is missing");
        return fallback;
    }
    if (!doc[key].is_string()) throw SandboxError(origin + ": \"" + key + "\" must be a text");
    return doc[key].get<std::string>();
}

std::int64_t ReadInteger(const nlohmann::json& doc, const std::string& origin, const char* key,
                         std::int64_t fallback, std::int64_t least, std::int64_t most) {
    if (!doc.contains(key)) return fallback;
    const auto& v = doc[key];
    if (!v.is_number_integer() || v.get<std::int64_t>() < least || v.get<std::int64_t>() > most) {
        throw SandboxError(origin + ": \"" + key + "\" must be an integer from " +
                           std::to_string(least) + " to " + std::to_string(most));
    }
    return v.get<std::int64_t>();
}

// Matching is exact and case-sensitive, and an unknown name stops the load instead of falling back
// to a default outcome.
ECardOutcome OutcomeByName(const std::string& name, const std::string& origin) {
    if (name == "threeDSecure") return ECardOutcome::ThreeDSecure;
    if (name == "complete") return ECardOutcome::Complete;
    if (name == "decline") return ECardOutcome::Decline;
    if (name == "browser") return ECardOutcome::Browser;
    if (name == "waitForm") return ECardOutcome::WaitForm;
    throw SandboxError(origin + ": testCards: unknown outcome \"" + name + "\"");
}

// A list of packages, each a record the clients read as a Commodity.
nlohmann::json ReadPackages(const nlohmann::json& doc, const std::string& origin, const char* key) {
    if (!doc.contains(key)) return nlohmann::json::array();
    const auto& list = doc[key];
    if (!list.is_array()) throw SandboxError(origin + ": \"" + key + "\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        const std::string where = origin + ": " + key + "[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("id") || !c["id"].is_number_integer()) {
            throw SandboxError(where + ": needs an integer \"id\"");
        }
        if (!c.contains("amount") || !c["amount"].is_number() || c["amount"].get<double>() <= 0) {
            throw SandboxError(where + ": needs a positive \"amount\"");
        }
        if (c.contains("extra_items") && !c["extra_items"].is_object()) {
            throw SandboxError(where + ": \"extra_items\" must be an object");
        }
    }
    return list;
}

}  // namespace

SandboxConfig SandboxConfigFromJson(const nlohmann::json& doc, const std::string& origin) {
    if (!doc.is_object()) throw SandboxError(origin + ": the top level must be an object");
    SandboxConfig config;
    config.bindAddress = ReadText(doc, origin, "bindAddress", config.bindAddress, false);
    config.port = static_cast<int>(ReadInteger(doc, origin, "port", config.port, 0, 65535));
    config.requestDeadlineMs = static_cast<int>(
        ReadInteger(doc, origin, "requestDeadlineMs", config.requestDeadlineMs, 100, 600000));
    config.requestWindowSeconds =
        ReadInteger(doc, origin, "requestWindowSeconds", config.requestWindowSeconds, 1, 86400);
    config.db = ReadText(doc, origin, "db", config.db, false);
    config.authKey = ReadText(doc, origin, "authKey", "", true);
    config.payCenterAppKey = ReadText(doc, origin, "payCenterAppKey", "", true);
    config.payCenterAppSecret = ReadText(doc, origin, "payCenterAppSecret", "", true);
    config.messageEncryptKey = ReadText(doc, origin, "messageEncryptKey", "", true);
    if (doc.contains("endMarkers")) {
        const auto& markers = doc["endMarkers"];
        if (!markers.is_object()) throw SandboxError(origin + ": \"endMarkers\" must be an object");
        const std::string where = origin + ": endMarkers";
        config.successMarker = ReadText(markers, where, "success", config.successMarker, false);
        config.cancelMarker = ReadText(markers, where, "cancel", config.cancelMarker, false);
        config.failedMarker = ReadText(markers, where, "failed", config.failedMarker, false);
    }
    config.threeDSecureCode =
        ReadText(doc, origin, "threeDSecureCode", config.threeDSecureCode, false);
    if (doc.contains("startCoins")) {
        if (!doc["startCoins"].is_number_integer()) {
            throw SandboxError(origin + ": \"startCoins\" must be an integer");
        }
        config.startCoins = doc["startCoins"].get<long long>();
    }
    config.commodities = ReadPackages(doc, origin, "commodities");
    config.shopPackages = ReadPackages(doc, origin, "shopPackages");
    std::set<std::int64_t> ids;
    for (const auto* list : {&config.commodities, &config.shopPackages}) {
        for (const auto& c : *list) {
            if (!ids.insert(c["id"].get<std::int64_t>()).second) {
                throw SandboxError(origin + ": package id " + c["id"].dump() + " is sold twice");
            }
        }
    }
    if (doc.contains("testCards")) {
        const auto& cards = doc["testCards"];
        if (!cards.is_object()) throw SandboxError(origin + ": \"testCards\" must be an object");
        for (auto it = cards.begin(); it != cards.end(); ++it) {
            if (!it.value().is_string()) {
                throw SandboxError(origin + ": testCards: the outcome of each card is a text");
            }
            config.testCards[it.key()] = OutcomeByName(it.value().get<std::string>(), origin);
        }
    }
    if (doc.contains("logRequests")) {
        if (!doc["logRequests"].is_boolean()) {
            throw SandboxError(origin + ": \"logRequests\" must be true or false");
        }
        config.logRequests = doc["logRequests"].get<bool>();
    }
    return config;
}

SandboxConfig LoadSandboxConfig(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SandboxError(path + ": cannot open the sandbox config");
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; a syntax error gives a discarded value, which
    // is turned into a SandboxError below.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) throw SandboxError(path + ": not valid JSON");
    return SandboxConfigFromJson(doc, path);
}

void ValidateSandboxConfig(const SandboxConfig& config) {
    if (config.bindAddress != "127.0.0.1") {
        throw SandboxError("refusing to bind " + config.bindAddress +
                           ": the sandbox listens on 127.0.0.1 only");
    }
    // Zero is allowed because SandboxServer::Start takes it as a request for any free port.
    if (config.port < 0 || config.port > 65535) {
        throw SandboxError("port " + std::to_string(config.port) + " is out of range");
    }
    // These are the AES-128, AES-192 and AES-256 key sizes, the same three that CipherForKey
    // accepts. size() counts bytes, so a non-ASCII character in a key counts more than once.
    const auto aesLength = [](std::size_t n) { return n == 16 || n == 24 || n == 32; };
    if (config.authKey.empty()) throw SandboxError("authKey is empty");
    if (config.payCenterAppKey.empty()) throw SandboxError("payCenterAppKey is empty");
    if (!aesLength(config.messageEncryptKey.size())) {
        throw SandboxError("messageEncryptKey must be 16, 24 or 32 bytes long");
    }
    if (!aesLength(config.payCenterAppSecret.size())) {
        throw SandboxError("payCenterAppSecret must be 16, 24 or 32 bytes long");
    }
    // ReturnUrl uses the marker as a path segment; an empty one would leave "/pay/return/" with
    // nothing to tell the outcomes apart.
    if (config.successMarker.empty() || config.cancelMarker.empty() ||
        config.failedMarker.empty()) {
        throw SandboxError("end markers must not be empty");
    }
}

const nlohmann::json* FindCommodity(const SandboxConfig& config, int id) {
    for (const auto* list : {&config.commodities, &config.shopPackages}) {
        for (const auto& c : *list) {
            if (c.value("id", -1) == id) return &c;
        }
    }
    return nullptr;
}

long long CommodityCoins(const nlohmann::json& commodity) {
    if (!commodity.contains("extra_items")) return 0;
    const auto& items = commodity["extra_items"];
    const auto value = [&items](const char* key) {
        return items.contains(key) && items[key].is_number() ? items[key].get<double>() : 0.0;
    };
    // The mall's packages carry their coins under "1"; the coin shop's under "2".
    double coins = value("1");
    if (!(coins > 0)) coins = value("2");
    // The config is checked when loaded; a figure past any balance counts as none.
    if (!(coins >= 0 && coins < 1e15)) return 0;
    return static_cast<long long>(coins);
}

}  // namespace hexpop::sandbox

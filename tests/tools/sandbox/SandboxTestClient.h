#pragma once

// What the tests send, built the way the game's clients build it: game-server parameters
// signed with SHA-1 over "k=v&..." + sign key, pay-center parameters signed with MD5 over
// Base64 pairs + app secret, and the encrypted envelope.

#include <httplib.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/SandboxConfig.h"
#include "tools/sandbox/SandboxCrypto.h"
#include "tools/sandbox/SandboxServer.h"
#include "tools/sandbox/WorldClock.h"

namespace hexpop::sandbox::sbtest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline constexpr long long kFixedNow = 1781524800;  // 2026-06-15 12:00:00 UTC

inline SandboxConfig ShippedConfig() {
    SandboxConfig config = LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    config.db = ":memory:";
    config.port = 0;
    return config;
}

// Keys in these tests are lower-case ASCII and "_", for which plain byte order is the
// clients' order too.
inline Pairs Sorted(Pairs pairs) {
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

inline std::string GameSign(const Pairs& pairs, const std::string& key) {
    std::string text;
    for (const auto& [k, v] : Sorted(pairs)) {
        if (k == "file") continue;
        if (!text.empty()) text += '&';
        text += k + "=" + v;
    }
    return Sha1Hex(text + key);
}

inline std::string PaySign(const Pairs& pairs, const std::string& secret) {
    std::string text;
    for (const auto& [k, v] : Sorted(pairs)) text += Base64Encode(k) + Base64Encode(v) + "&";
    return Md5Hex(text + secret);
}

// "signature=...&k=v..." with "&" in values sent as "%26".
inline std::string QueryText(const Pairs& pairs, const std::string& signature) {
    std::string q = "signature=" + signature;
    for (const auto& [k, v] : Sorted(pairs)) {
        std::string value;
        for (char c : v) value += c == '&' ? std::string("%26") : std::string(1, c);
        q += "&" + k + "=" + value;
    }
    return q;
}

inline std::string SignedJson(const Pairs& pairs, const std::string& key) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : pairs) doc[k] = v;
    doc["signature"] = GameSign(pairs, key);
    return doc.dump();
}

// The encrypted envelope around a signed JSON body.
inline std::string Envelope(const std::string& body, long long timestamp, const SandboxConfig& c,
                            const std::string& iv = "0123456789abcdef") {
    const auto cipher = AesCbcEncrypt(c.messageEncryptKey, iv, iv + body);
    const std::string encrypted = Base64Encode(ZlibCompress(Base64Encode(cipher.value())));
    const std::string ts = std::to_string(timestamp);
    nlohmann::json doc = {
        {"encrypted", encrypted},
        {"timestamp", timestamp},
        {"signature", Sha1Hex("encrypted=" + encrypted + "&timestamp=" + ts + c.authKey)}};
    return doc.dump();
}

// A running in-process sandbox with a fixed clock and a client for it.
struct Sandbox {
    explicit Sandbox(SandboxConfig c = ShippedConfig()) : config(c), server(StartSandbox(c)) {
        server->clock().Fix(kFixedNow * 1000000);
    }

    httplib::Client Client(int readTimeoutMs = 5000) const {
        httplib::Client cli("127.0.0.1", server->port());
        cli.set_url_encode(false);
        cli.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
        cli.set_connection_timeout(std::chrono::seconds(2));
        return cli;
    }

    // POST form fields to the game server, signed, with the timestamp the client adds (none
    // when it is negative).
    nlohmann::json GamePost(const std::string& api, Pairs pairs,
                            long long timestamp = kFixedNow) const {
        if (timestamp >= 0) pairs.emplace_back("timestamp", std::to_string(timestamp));
        httplib::Params form;
        for (const auto& [k, v] : pairs) form.emplace(k, v);
        form.emplace("signature", GameSign(pairs, config.authKey));
        auto res = Client().Post("/api/" + api, form);
        if (!res) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    nlohmann::json GameGet(const std::string& api, Pairs pairs) const {
        pairs.emplace_back("timestamp", std::to_string(kFixedNow));
        auto res =
            Client().Get("/api/" + api + "?" + QueryText(pairs, GameSign(pairs, config.authKey)));
        if (!res) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    // Pay-center request with nonce, app key and user id first, as the client's constructor;
    // a fresh nonce unless one is given, as each request of the client has its own.
    Pairs PayBase(std::string nonce = "", const std::string& user = "15000") const {
        if (nonce.empty()) {
            const std::string count = std::to_string(++noncesGiven);
            nonce = "n" + std::string(15 - count.size(), '0') + count;
        }
        return {{"nonce", nonce}, {"app_key", config.payCenterAppKey}, {"app_user_id", user}};
    }

    nlohmann::json PayPost(const std::string& api, Pairs pairs,
                           long long timestamp = kFixedNow) const {
        if (timestamp >= 0) pairs.emplace_back("timestamp", std::to_string(timestamp));
        httplib::Params form;
        for (const auto& [k, v] : pairs) form.emplace(k, v);
        form.emplace("signature", PaySign(pairs, config.payCenterAppSecret));
        auto res = Client().Post("/api/v1/" + api, form);
        if (!res) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    nlohmann::json PayGet(const std::string& api, Pairs pairs) const {
        pairs.emplace_back("timestamp", std::to_string(kFixedNow));
        auto res = Client().Get("/api/v1/" + api + "?" +
                                QueryText(pairs, PaySign(pairs, config.payCenterAppSecret)));
        if (!res) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    // Presses a hosted page's button; returns the address it leads to.
    std::string Press(const std::string& page, const std::string& button,
                      const std::string& orderNo, const std::string& otp = "") const {
        httplib::Params form{{"order_no", orderNo}};
        if (!otp.empty()) form.emplace("otp", otp);
        auto res = Client().Post("/pay/" + page + "/" + button, form);
        if (!res || res->status != 303) return "";
        return res->get_header_value("Location");
    }

    SandboxConfig config;
    std::unique_ptr<SandboxServer> server;
    mutable int noncesGiven = 0;
};

}  // namespace hexpop::sandbox::sbtest

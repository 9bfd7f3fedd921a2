/*
 * Runs one input through request decoding, signature computation and envelope opening, discarding
 * results because only completing the calls matters. ReadRequest drops the first byte, gives the
 * rest to Decoders, then builds the form that byte chose. Plain requests go through ReadParams and
 * both signature functions. Envelopes, built here or found in a JSON body, go to Envelope, which
 * uses the same fixed keys they are sealed with here.
 */
#include "fuzz/FuzzRequest.h"

#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Zlib.h"
#include "tools/sandbox/GameServerApi.h"
#include "tools/sandbox/RequestParams.h"
#include "tools/sandbox/SandboxCrypto.h"
#include "tools/sandbox/Signatures.h"

namespace hexpop::fuzz {

namespace {

// The harness's own keys, of the lengths the servers take.
const std::string kAuthKey = "fuzz-sign-key";
const std::string kAppSecret = "fuzz-app-secret-0123456789abcdef";  // 32 bytes
const std::string kMessageKey = "fuzz-message-k16";                 // 16 bytes
const std::string kZeroIv(16, '\0');

void Decoders(const std::string& text) {
    (void)hx::Base64::Decode(text);
    try {
        (void)hx::Zlib::Decompress(text, 1u << 20);
    } catch (const hx::ZlibError&) {
    }
    // A 16-byte key selects AES-128 and a 32-byte one AES-256, so the text meets both key sizes.
    for (const std::string* key : {&kMessageKey, &kAppSecret}) {
        // Caught inside the loop, so a throw still lets the sandbox decoder and the next key run.
        try {
            (void)hx::Crypto::AesCbcDecrypt(*key, kZeroIv, text);
        } catch (const hx::CryptoError&) {
        }
        (void)sandbox::AesCbcDecrypt(*key, kZeroIv, text);
    }
    (void)sandbox::Base64Decode(text);
    (void)sandbox::ZlibInflate(text);
}

// What the game server does with an envelope body, then with the body inside it.
void Envelope(nlohmann::json envelope) {
    (void)sandbox::OpenEnvelope(envelope, kAuthKey, kMessageKey);
    // operator[] on this non-const copy inserts null for a missing key, so an absent field simply
    // fails the string test.
    if (!envelope["encrypted"].is_string()) return;
    // Signed right, so the decoding layers behind the signature are reached too.
    const auto& ts = envelope["timestamp"];
    // A string is signed without its JSON quotes, the number 1781524800 as its digits, and a
    // missing timestamp as null.
    const std::string timestamp = ts.is_string() ? ts.get<std::string>() : ts.dump();
    envelope["signature"] =
        sandbox::EnvelopeSignature(envelope["encrypted"].get<std::string>(), timestamp, kAuthKey);
    const auto opened = sandbox::OpenEnvelope(envelope, kAuthKey, kMessageKey);
    if (!opened.ok) return;
    httplib::Request inner;
    inner.method = "POST";
    inner.body = opened.body;
    inner.set_header("Content-Type", "application/json");
    (void)sandbox::ReadParams(inner);
}

}  // namespace

void ReadRequest(std::string_view input) {
    // Both substr(1) and input[0] need at least one byte; substr would throw on an empty view.
    if (input.empty()) return;
    const std::string text(input.substr(1));
    Decoders(text);
    (void)sandbox::PercentDecode(text, true);

    httplib::Request req;
    // The cast keeps the remainder in 0 to 3: byte 0xFD is 253 and gives 1, but as a signed char
    // it is -3 and would land in default.
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0:
            req.method = "GET";
            req.target = "/api/charge/mall?" + text;
            break;
        case 1:
            req.method = "POST";
            req.body = text;
            req.set_header("Content-Type", "application/x-www-form-urlencoded");
            break;
        case 2:
            req.method = "POST";
            req.body = text;
            req.set_header("Content-Type", "application/json");
            break;
        default: {
            // A valid envelope around the text: what the server reads once it is opened.
            const auto cipher =
                sandbox::AesCbcEncrypt(kMessageKey, kZeroIv, std::string(16, 'r') + text);
            if (!cipher) return;
            // The outer Base64 is needed because zlib output is binary and the value has to be a
            // valid JSON string.
            const std::string encrypted =
                sandbox::Base64Encode(sandbox::ZlibCompress(sandbox::Base64Encode(*cipher)));
            Envelope({{"encrypted", encrypted}, {"timestamp", 1781524800}, {"signature", ""}});
            return;
        }
    }
    const sandbox::ParsedParams parsed = sandbox::ReadParams(req);
    (void)sandbox::ConstantTimeEquals(
        parsed.signature, sandbox::GameServerSignature(parsed.params, parsed.isGet, kAuthKey));
    (void)sandbox::ConstantTimeEquals(parsed.signature,
                                      sandbox::PayCenterSignature(parsed.params, kAppSecret));
    if (parsed.isJson) {
        // With exceptions off, bad JSON gives a discarded value, which fails the object test
        // below.
        const auto doc = nlohmann::json::parse(req.body, nullptr, false);
        if (doc.is_object() && doc.contains("encrypted")) Envelope(doc);
    }
}

}  // namespace hexpop::fuzz

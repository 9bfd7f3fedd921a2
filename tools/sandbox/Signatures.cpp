/*
 * Turns request parameters into the exact text to be hashed, appends the secret and returns the
 * hex digest. Both parameter-list schemes share one sort built on KeyLess, so a change to that
 * order alters both kinds of signature. The canonical-text functions take their list by value,
 * which leaves the caller's order untouched.
 */
#include "tools/sandbox/Signatures.h"

#include <algorithm>
#include <cctype>

#include "tools/sandbox/SandboxCrypto.h"

namespace hexpop::sandbox {
namespace {

int CharClass(unsigned char c) {
    // A byte from 0x80 up that is not classed as a letter ranks last, after the letters.
    if (std::isdigit(c)) return 1;
    if (std::isalpha(c)) return 2;
    return c >= 0x80 ? 3 : 0;
}

void SortParams(ParamList& params) {
    // Stable, so repeated keys keep the order they came in.
    std::stable_sort(params.begin(), params.end(),
                     [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
}

}  // namespace

bool KeyLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const int classA = CharClass(ca);
        const int classB = CharClass(cb);
        if (classA != classB) return classA < classB;
        const auto la = static_cast<unsigned char>(std::tolower(ca));
        const auto lb = static_cast<unsigned char>(std::tolower(cb));
        if (la != lb) return la < lb;
    }
    // The shared prefix matches case-blind here, so length decides before case does: "B" sorts
    // before "ba".
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    return false;
}

std::string GameServerCanonicalText(ParamList params, bool isGet) {
    SortParams(params);
    std::string out;
    bool first = true;
    for (const auto& [key, value] : params) {
        if (key == "file") continue;
        if (!first) out += '&';
        // Cleared only for a kept pair, so a skipped "file" leaves no stray separator: file=x,
        // b=2, a=1 gives "a=1&b=2".
        first = false;
        out += key;
        out += '=';
        if (isGet && key.find("picture") != std::string::npos) {
            for (char c : value) {
                if (c == '&') {
                    out += "%26";
                } else {
                    out += c;
                }
            }
        } else {
            out += value;
        }
    }
    return out;
}

std::string GameServerSignature(const ParamList& params, bool isGet, std::string_view authKey) {
    return Sha1Hex(GameServerCanonicalText(params, isGet) + std::string(authKey));
}

std::string EnvelopeSignature(std::string_view encrypted, std::string_view timestamp,
                              std::string_view authKey) {
    // The two names are already in KeyLess order, so no sort is needed.
    std::string text = "encrypted=";
    text += encrypted;
    text += "&timestamp=";
    text += timestamp;
    text += authKey;
    return Sha1Hex(text);
}

std::string PayCenterCanonicalText(ParamList params) {
    SortParams(params);
    std::string out;
    for (const auto& [key, value] : params) {
        // Keys are encoded only after sorting by their raw text. The last pair keeps its "&" too:
        // a=1 alone gives "YQ==MQ==&".
        out += Base64Encode(key);
        out += Base64Encode(value);
        out += '&';
    }
    return out;
}

std::string PayCenterSignature(const ParamList& params, std::string_view appSecret) {
    return Md5Hex(PayCenterCanonicalText(params) + std::string(appSecret));
}

}  // namespace hexpop::sandbox

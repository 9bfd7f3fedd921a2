/*
 * Builds the hosted page addresses and the random part of order numbers. The addresses start with
 * baseUrl, which SandboxServer::Start fills in after binding, so they are complete only from then
 * on.
 */
#include "tools/sandbox/SandboxContext.h"

#include <cctype>

#include "tools/sandbox/SandboxCrypto.h"

namespace hexpop::sandbox {

std::string SandboxContext::RandomTail() {
    return RandomAlnum(6);
}

std::string SandboxContext::ReturnUrl(const std::string& marker, const std::string& orderNo) const {
    return baseUrl + "/pay/return/" + marker + "?order_no=" + UrlEncode(orderNo);
}

std::string SandboxContext::PageUrl(const std::string& page, const std::string& orderNo) const {
    return baseUrl + "/pay/" + page + "?order_no=" + UrlEncode(orderNo);
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned so that bytes above 127 are valid for isalnum and index kHex
    // correctly: 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace hexpop::sandbox

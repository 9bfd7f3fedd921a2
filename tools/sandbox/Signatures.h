#pragma once

#include <string>
#include <string_view>

#include "tools/sandbox/RequestParams.h"

// The two signing rules: the game server's SHA-1 over "k=v&k=v" + sign key, and the pay
// center's MD5 over Base64(key)Base64(value)& pairs + app secret. Both sort keys first.
namespace hexpop::sandbox {

// Key order of the clients' culture-aware comparison: symbols before digits before letters,
// letters case-blind, then lower case before upper case at the first difference.
bool KeyLess(std::string_view a, std::string_view b);

// Canonical text without the key; "file" is skipped. For GET requests a value whose key
// contains "picture" carries "&" as "%26".
std::string GameServerCanonicalText(ParamList params, bool isGet);
std::string GameServerSignature(const ParamList& params, bool isGet, std::string_view authKey);
std::string EnvelopeSignature(std::string_view encrypted, std::string_view timestamp,
                              std::string_view authKey);

std::string PayCenterCanonicalText(ParamList params);
std::string PayCenterSignature(const ParamList& params, std::string_view appSecret);

}  // namespace hexpop::sandbox

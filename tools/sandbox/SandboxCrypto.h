#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The primitives the two protocols are built from: digests, Base64, zlib streams and AES-CBC.
namespace hexpop::sandbox {

std::string Sha1Hex(std::string_view text);  // lower-case hex
std::string Md5Hex(std::string_view text);   // lower-case hex

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with padding; whitespace is ignored; anything else fails.
std::optional<std::string> Base64Decode(std::string_view text);

std::string ZlibCompress(std::string_view bytes);                 // RFC 1950, default level
std::optional<std::string> ZlibInflate(std::string_view stream);  // fails on a broken stream

// AES in CBC mode with PKCS#7 padding; the key is 16, 24 or 32 bytes, the IV 16 bytes.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv,
                                         std::string_view plain);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv,
                                         std::string_view cipher);

// Random text from [a-z0-9] (order numbers, tokens, IVs of delivered scripts).
std::string RandomAlnum(std::size_t length);

// Comparison that takes the same time whatever the first differing byte.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace hexpop::sandbox

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hx {

// Byte strings travel as std::string: the crypto and encoding helpers never assume text.
struct CryptoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Crypto {

std::string Md5(std::string_view data);     // 16 raw bytes
std::string Sha1(std::string_view data);    // 20 raw bytes
std::string Sha256(std::string_view data);  // 32 raw bytes
std::string ToHex(std::string_view bytes, bool upperCase);
// Bytes from the system's cryptographic generator (never the seeded game random).
std::string RandomBytes(size_t count);
// AES in CBC mode with PKCS7 padding; the key is 16, 24 or 32 bytes, the IV 16 bytes.
// Both throw CryptoError with a readable reason (bad key size, bad padding, ...).
std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace Crypto
}  // namespace hx

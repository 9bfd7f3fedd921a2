#include "payment/utils/AESUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"

namespace hexpop {

std::optional<std::string> AESUtils::AESEncrypt(const std::string& key, const std::string& data) {
    try {
        // The first plain block is random and independent of the IV: fed the IV itself, it
        // would encrypt a block of zeros and make equal bodies give equal cipher texts. The
        // receiver drops the first block either way.
        std::string iv = hx::Crypto::RandomBytes(16);
        std::string first = hx::Crypto::RandomBytes(16);
        return hx::Base64::Encode(hx::Crypto::AesCbcEncrypt(key, iv, first + data));
    } catch (const std::exception& e) {
        // The reason only: never the key or the data.
        hx::Log::Error(std::string("AESEncrypt fail ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> AESUtils::AESDecrypt(const std::string& key, const std::string& base64) {
    auto cipher = hx::Base64::Decode(base64);
    if (!cipher || cipher->size() < 32) return std::nullopt;
    try {
        // Any IV works: the first block only carried the sender's IV.
        std::string plain = hx::Crypto::AesCbcDecrypt(key, std::string(16, '\0'), *cipher);
        return plain.substr(16);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string AESCryptoTransform::TransformFinalBlock(std::string_view input) const {
    // CBC with PKCS7 is the one mode and padding pair the enums name, and the engine's.
    return isEncrypt_ ? hx::Crypto::AesCbcEncrypt(key_, iv_, input)
                      : hx::Crypto::AesCbcDecrypt(key_, iv_, input);
}

std::string AESTool::Encrypt(const std::string& content) const {
    return hx::Base64::Encode(GetCrypto(true).TransformFinalBlock(content));
}

std::string AESTool::Decipher(const std::string& base64) const {
    auto cipher = hx::Base64::Decode(base64);
    if (!cipher) throw std::runtime_error("The input is not a valid Base-64 string");
    return GetCrypto(false).TransformFinalBlock(*cipher);
}

}  // namespace hexpop

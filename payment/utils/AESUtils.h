#pragma once

#include <optional>
#include <string>

namespace hexpop {

// The request envelope's cipher: AES-CBC with PKCS7 padding, a fresh random IV and a random
// first block that the receiver drops; the IV never travels.
class AESUtils {
public:
    static constexpr const char* cipherMode = "CBC";
    // Base64 of the cipher text; nothing (and a logged reason) on failure.
    static std::optional<std::string> AESEncrypt(const std::string& key, const std::string& data);
    // The receiving side: drops the first plain block. Nothing on failure.
    static std::optional<std::string> AESDecrypt(const std::string& key, const std::string& base64);
};

enum class ECipherMode { CBC };
enum class EPaddingMode { PKCS7 };

// The cipher of the scripts the pay center delivers: key and IV given as texts.
class AESTool {
public:
    AESTool(std::string key, std::string iv, ECipherMode model = ECipherMode::CBC,
            EPaddingMode padding = EPaddingMode::PKCS7)
        : Key(std::move(key)), IV(std::move(iv)), Model(model), Padding(padding) {}

    // Throw std::runtime_error (bad key or IV size, bad Base64, bad padding).
    std::string Encrypt(const std::string& content) const;
    std::string Decipher(const std::string& base64) const;

    std::string Key;
    std::string IV;
    ECipherMode Model;
    EPaddingMode Padding;
};

}  // namespace hexpop

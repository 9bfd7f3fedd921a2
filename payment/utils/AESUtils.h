#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// One direction of an AESTool's cipher: whole buffers in, whole buffers out, with the key,
// IV, mode and padding it was made with. Each call starts afresh from the IV.
class AESCryptoTransform {
public:
    AESCryptoTransform(bool isEncrypt, std::string key, std::string iv, ECipherMode model,
                       EPaddingMode padding)
        : isEncrypt_(isEncrypt),
          key_(std::move(key)),
          iv_(std::move(iv)),
          model_(model),
          padding_(padding) {}

    bool isEncrypt() const { return isEncrypt_; }
    ECipherMode model() const { return model_; }
    EPaddingMode padding() const { return padding_; }
    // Encrypts (padding added) or decrypts (padding checked and removed) the bytes. Throws
    // std::runtime_error (bad key or IV size, a cipher text that is not whole blocks, bad
    // padding).
    std::string TransformFinalBlock(std::string_view input) const;

private:
    bool isEncrypt_;
    std::string key_;
    std::string iv_;
    ECipherMode model_;
    EPaddingMode padding_;
};

// The cipher of the scripts the pay center delivers: key and IV given as texts.
class AESTool {
public:
    AESTool(std::string key, std::string iv, ECipherMode model = ECipherMode::CBC,
            EPaddingMode padding = EPaddingMode::PKCS7)
        : Key(std::move(key)), IV(std::move(iv)), Model(model), Padding(padding) {}

    // AES with the key and IV texts' bytes, the mode and the padding: an encryptor or a
    // decryptor.
    AESCryptoTransform GetCrypto(bool isEncrypt) const {
        return AESCryptoTransform(isEncrypt, Key, IV, Model, Padding);
    }

    // Throw std::runtime_error (bad key or IV size, bad Base64, bad padding).
    std::string Encrypt(const std::string& content) const;
    std::string Decipher(const std::string& base64) const;

    std::string Key;
    std::string IV;
    ECipherMode Model;
    EPaddingMode Padding;
};

}  // namespace hexpop

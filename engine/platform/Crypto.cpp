/*
 * Hashing, hex text, random bytes and AES-CBC on top of OpenSSL, with byte strings in and out. The
 * hashes share one digest helper, and both AES directions go through one routine that checks the
 * key and IV sizes before any cipher work. A failed OpenSSL call ends in a CryptoError, so callers
 * never see partial output.
 */
#include "engine/platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace hx::Crypto {

namespace {

std::string Digest(const EVP_MD* md, std::string_view data) {
    // Sized for the largest digest; len then cuts the result to the real size, 20 bytes for SHA-1.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1)
        throw CryptoError("digest failed");
    return std::string(reinterpret_cast<char*>(out), len);
}

// The key length alone picks the variant: 16 bytes select AES-128, 32 select AES-256, and 20
// throws.
const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CryptoError("AES key must be 16, 24 or 32 bytes, got " + std::to_string(keySize));
    }
}

std::string Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view in) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (iv.size() != 16)
        throw CryptoError("AES IV must be 16 bytes, got " + std::to_string(iv.size()));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) throw CryptoError("cipher context unavailable");
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    auto v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
        throw CryptoError("cipher init failed");
    // Padding adds 1 to 16 bytes, so 16 bytes in become 32 out. The spare room covers that until
    // the resize below.
    std::string out(in.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    auto o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        throw CryptoError("cipher update failed");
    if (EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1) {
        // OpenSSL queues errors per thread; without this, a later caller could read this failure
        // as its own.
        ERR_clear_error();
        throw CryptoError(encrypt ? "encryption failed" : "bad padding or wrong key");
    }
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

}  // namespace

std::string Md5(std::string_view data) {
    return Digest(EVP_md5(), data);
}
std::string Sha1(std::string_view data) {
    return Digest(EVP_sha1(), data);
}
std::string Sha256(std::string_view data) {
    return Digest(EVP_sha256(), data);
}

std::string ToHex(std::string_view bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps both indexes within 0 to 15: byte 0xAF gives 10 and 15, where a
    // negative char would index before the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string RandomBytes(size_t count) {
    std::string out(count, '\0');
    if (count &&
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw CryptoError("random generator unavailable");
    return out;
}

std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    return Run(true, key, iv, plain);
}

std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    // Padding is always present, so even empty plain text encrypts to 16 bytes and an empty cipher
    // text cannot be valid.
    if (cipher.empty() || cipher.size() % 16 != 0)
        throw CryptoError("cipher text length " + std::to_string(cipher.size()) +
                          " is not a whole number of blocks");
    return Run(false, key, iv, cipher);
}

}  // namespace hx::Crypto

/*
 * Wraps OpenSSL and zlib, plus a hand-written Base64, behind functions that take and return whole
 * byte strings. Both AES directions run through RunCipher, and both digests through DigestHex.
 * Decoding, inflating and the cipher calls return nullopt on bad input, so callers must test the
 * result before use. No state is kept between calls.
 */
#include "tools/sandbox/SandboxCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace hexpop::sandbox {
namespace {

constexpr char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte gives two digits, high half first, so 0x3F becomes "3f". SHA-1's 20 bytes make 40
// characters and MD5's 16 make 32.
std::string DigestHex(const EVP_MD* md, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, md, nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

// The key's length alone selects the AES variant; nullptr for other lengths makes RunCipher fail.
const EVP_CIPHER* CipherForKey(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

std::optional<std::string> RunCipher(bool encrypt, std::string_view key, std::string_view iv,
                                     std::string_view input) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    // The IV must fill exactly one AES block. OpenSSL gets only pointers for key and IV, not their
    // lengths, so a short one would be read past its end.
    if (cipher == nullptr || iv.size() != 16) return std::nullopt;
    // The smart pointer frees the context on each of the early returns below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds at most one 16-byte block, so input size plus 32 leaves room for both the
    // update and the final call. The excess is cut off once the real total is known.
    std::string out(input.size() + 32, '\0');
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    total = written;
    // Final writes after the bytes already produced. When encrypting it emits the padded last
    // block; when decrypting it checks and strips the padding, and fails if that is malformed, as
    // a wrong key usually makes it.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                           &written) != 1) {
        return std::nullopt;
    }
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

}  // namespace

std::string Sha1Hex(std::string_view text) {
    return DigestHex(EVP_sha1(), text);
}
std::string Md5Hex(std::string_view text) {
    return DigestHex(EVP_md5(), text);
}

// Packs three bytes into 24 bits and emits them as four 6-bit indexes: "Man" is 0x4D616E and gives
// "TWFu". One or two leftover bytes are shifted to the same high positions and padded with '=':
// "M" gives "TQ==" and "Ma" gives "TWE=".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char stop bytes above 127 from sign-extending and spilling ones
        // over the other bits.
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kBase64Chars[(n >> 18) & 63]);
        out.push_back(kBase64Chars[(n >> 12) & 63]);
        out.push_back(kBase64Chars[(n >> 6) & 63]);
        out.push_back(kBase64Chars[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const auto n = static_cast<unsigned char>(bytes[i]) << 16;
        out.push_back(kBase64Chars[(n >> 18) & 63]);
        out.push_back(kBase64Chars[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out.push_back(kBase64Chars[(n >> 18) & 63]);
        out.push_back(kBase64Chars[(n >> 12) & 63]);
        out.push_back(kBase64Chars[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

// Whitespace is removed first so that the length test and the quad positions see only real
// symbols. Empty text decodes to an empty string, which is a success and not nullopt.
std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        std::uint32_t n = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            std::uint32_t value = 0;
            if (c == '=') {
                // Padding only in the last quad, only in its last two places.
                if (i + 4 != clean.size() || j < 2) return std::nullopt;
                ++padding;
            } else {
                // A symbol after '=' inside the quad is refused, so "TQ=A" fails.
                if (padding > 0) return std::nullopt;
                // The explicit 64 keeps the array's terminating NUL out of the search; otherwise a
                // NUL byte in the input would match as index 64.
                const char* pos = std::char_traits<char>::find(kBase64Chars, 64, c);
                if (pos == nullptr) return std::nullopt;
                value = static_cast<std::uint32_t>(pos - kBase64Chars);
            }
            // A '=' shifts in six zero bits, keeping the real bits in place. With two of them only
            // the top byte is emitted, with one the top two.
            n = (n << 6) | value;
        }
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        if (padding < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

std::string ZlibCompress(std::string_view bytes) {
    // compressBound gives the worst-case size. compress2 then overwrites length with the actual
    // size, to which the string is cut.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
              Z_DEFAULT_COMPRESSION);
    out.resize(length);
    return out;
}

std::optional<std::string> ZlibInflate(std::string_view stream) {
    // Bounded so a hostile stream cannot balloon the process.
    constexpr std::size_t kMaxInflated = 16u << 20;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk.data(), chunk.size() - zs.avail_out);
        // Checked after each chunk of up to 16384 bytes, so out passes the limit by less than one
        // chunk before the loop stops. Exactly 16 MiB is still accepted.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Spare output room with no input left means inflate has nothing more to give. If the
        // chunk is full, another round is needed even without input, because zlib may still hold
        // pending output.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&zs);
    // Only a stream that reached its end marker, checksum included, counts; partial output is
    // discarded.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv,
                                         std::string_view plain) {
    return RunCipher(true, key, iv, plain);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv,
                                         std::string_view cipher) {
    // PKCS#7 padding makes even an empty plaintext one full block, so valid ciphertext is never
    // empty and is a multiple of 16.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return RunCipher(false, key, iv, cipher);
}

std::string RandomAlnum(std::size_t length) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string bytes(length, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(length));
    std::string out(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // Maps each random byte to one of the 36 characters: 40 % 36 = 4 gives 'e'. The unsigned
        // cast keeps the index from going negative.
        out[i] = kChars[static_cast<unsigned char>(bytes[i]) % 36];
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Differences are gathered with OR and no early exit, so timing does not show where the
        // texts differ. Only unequal lengths return early.
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

}  // namespace hexpop::sandbox

/*
 * Turns byte strings into padded Base64 text and back. Encode packs three bytes at a time into a
 * 24-bit number and emits it as four 6-bit digits; Decode strips white space, reverses this for
 * each group of four and gives up at the first character it cannot place. Neither keeps state
 * between calls, and ValueOf has to stay the exact inverse of kAlphabet.
 */
#include "engine/platform/Base64.h"

namespace hx::Base64 {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts stop bytes of 128 and above from sign-extending over their neighbours. "Man"
        // packs to 0x4D616E, digits 19, 22, 5, 46, so "TWFu".
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                     (unsigned char)bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        unsigned v = (unsigned char)bytes[i] << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Checked after stripping, so line breaks do not count. Empty text passes and decodes to an
    // empty string.
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!clean.empty() && clean.back() == '=') ++pad;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++pad;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int v[4];
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            // In "AB=C" pad is 1, so the '=' at k = 2 falls through to ValueOf and is refused.
            if (c == '=' && last && k >= 4 - static_cast<int>(pad)) {
                v[k] = 0;
                continue;
            }
            v[k] = ValueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        unsigned n = v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3];
        out += static_cast<char>(n >> 16);
        // "TQ==" gives n = 0x4D0000 with pad 2, so only the top byte, "M", is written.
        if (!(last && pad >= 2)) out += static_cast<char>((n >> 8) & 255);
        if (!(last && pad >= 1)) out += static_cast<char>(n & 255);
    }
    return out;
}

}  // namespace hx::Base64

/*
 * Packs texts as Base64, or as zlib data inside Base64; ZipCompress deflates before it encodes, so
 * ZipDecompress has to decode before it inflates.
 */
#include "payment/utils/Encodings.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Zlib.h"

namespace hexpop {

std::string Encodings::StringToBase64String(const std::string& text) {
    return hx::Base64::Encode(text);
}

std::string Encodings::Base64StringToString(const std::string& text) {
    auto bytes = hx::Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string");
    return *bytes;
}

std::vector<int> Encodings::Base64StringToInt32s(const std::string& text) {
    std::string bytes = Base64StringToString(text);
    std::vector<int> out;
    out.reserve(bytes.size());
    // The unsigned type keeps bytes from 0x80 up positive: 0xFF becomes 255, where a signed char
    // would give -1.
    for (unsigned char c : bytes) out.push_back(c);
    return out;
}

std::string Encodings::ZipCompress(const std::string& text) {
    // Empty text stays empty instead of becoming a wrapped zlib header, and ZipDecompress maps it
    // back the same way.
    if (text.empty()) return "";
    try {
        std::string compressed = hx::Zlib::Compress(text);
        hx::Log::Info("ZipCompress compressedData.Length = " + std::to_string(compressed.size()));
        return hx::Base64::Encode(compressed);
    } catch (const std::exception& e) {
        hx::Log::Error(std::string("ZipCompress fail ") + e.what());
        return "";
    }
}

std::string Encodings::ZipDecompress(const std::string& text) {
    if (text.empty()) return "";
    auto bytes = hx::Base64::Decode(text);
    // Decode reports bad input through an empty result, so this case is handled apart from the
    // exceptions caught below.
    if (!bytes) {
        hx::Log::Error("ZipDecompress fail The input is not a valid Base-64 string");
        return "";
    }
    try {
        return hx::Zlib::Decompress(*bytes);
    } catch (const std::exception& e) {
        // After a failure the caller gets the same "" as for empty input; only the log tells them
        // apart.
        hx::Log::Error(std::string("ZipDecompress fail ") + e.what());
        return "";
    }
}

}  // namespace hexpop

#pragma once

#include <string>
#include <vector>

namespace hexpop {

// Base64 and the Base64-wrapped zlib texts of the servers. The Base64 readers throw
// std::invalid_argument on text that is not Base64; the zip texts log and give "" instead.
class Encodings {
public:
    static std::string StringToBase64String(const std::string& text);
    static std::string Base64StringToString(const std::string& text);
    static std::vector<int> Base64StringToInt32s(const std::string& text);
    static std::string ZipCompress(const std::string& text);
    static std::string ZipDecompress(const std::string& text);
};

}  // namespace hexpop

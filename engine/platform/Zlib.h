#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hx {

struct ZlibError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Zlib {

// zlib streams (RFC 1950: header, deflate data, Adler-32), default compression level.
std::string Compress(std::string_view bytes);
// Inflates one whole stream; a truncated or corrupt stream, or one that would inflate past
// maxOutput bytes, throws ZlibError.
std::string Decompress(std::string_view stream, size_t maxOutput = 64u << 20);

}  // namespace Zlib
}  // namespace hx

/*
 * Wraps zlib's one-shot compressor and its streaming inflater behind strings, turning zlib error
 * codes into ZlibError and releasing the inflate state before each throw that follows a successful
 * init.
 */
#include "engine/platform/Zlib.h"

#include <zlib.h>

namespace hx::Zlib {

std::string Compress(std::string_view bytes) {
    // compressBound is the worst case for this input length. compress2 then overwrites size with
    // the real length, which the resize below relies on.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(bytes.data()),
                       static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) throw ZlibError(std::string("compress failed: ") + zError(rc));
    out.resize(size);
    return out;
}

std::string Decompress(std::string_view stream, size_t maxOutput) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ZlibError("inflate init failed");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string why = z.msg ? z.msg : (rc == Z_BUF_ERROR ? "truncated stream" : zError(rc));
            inflateEnd(&z);
            throw ZlibError("inflate failed: " + why);
        }
        out.append(buffer, sizeof buffer - z.avail_out);
        // Checked after each chunk, so a small stream that expands hugely stops at most one
        // 16384-byte buffer past the limit.
        if (out.size() > maxOutput) {
            inflateEnd(&z);
            throw ZlibError("inflated data exceeds " + std::to_string(maxOutput) + " bytes");
        }
        // Input used up with room left in the buffer means the end marker never came. A full
        // buffer is different: inflate may still hold output, so the loop goes round again.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            throw ZlibError("inflate failed: truncated stream");
        }
    }
    inflateEnd(&z);
    return out;
}

}  // namespace hx::Zlib

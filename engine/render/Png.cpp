/*
 * Writes images as 8-bit RGBA PNG files and reads back non-interlaced 8-bit grey, grey-alpha, RGB
 * and RGBA ones, using zlib for compression and checksums. Saving builds the whole file in memory
 * from chunks, then writes it under a temporary name and renames it. Loading gathers the chunks,
 * inflates the joined image data, and undoes the row filters one row at a time, since each row may
 * depend on the one above. Both directions convert between PNG byte order and the packed pixels of
 * Image.
 */
#include "engine/render/Png.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace hx {

namespace {

// PNG integers are big-endian: 258 is written as 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the checksum covers the type and data but not the
    // length. An empty IEND thus still gets a checksum over its four type bytes.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

uint32_t GetU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours, choosing the one
// closest to a + b - c. For 50, 60 and 40 the estimate is 70, so b wins with distance 10. Ties
// must prefer a, then b, or decoded rows would differ from what the encoder meant.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width * image.height))
        return false;
    // Filter type 0 (none) per row: simple and lossless; zlib does the work.
    std::vector<uint8_t> raw;
    // Each row has one filter byte before its pixels: a 2 × 2 image takes (2 * 4 + 1) * 2 = 18
    // bytes.
    raw.reserve(static_cast<size_t>((image.width * 4 + 1) * image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            // Shifting writes R, G, B, A in that order whatever the machine's byte order.
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    // compressBound gives the worst-case size; compress2 then overwrites packedSize with the
    // length used, hence the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(image.width));
    PutU32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    Chunk(file, "IHDR", ihdr);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    // Writing to a temporary name leaves any existing file at path untouched if the write fails.
    // The inner scope closes the stream, flushing its buffer, before the rename.
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(file.data()),
                static_cast<std::streamsize>(file.size()));
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
    // Cleared up front, and again on a bad row filter, so a failed load leaves an empty image.
    out = Image{};
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot open " + path);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || std::memcmp(data.data(), sig, 8) != 0)
        return Fail(error, path + ": not a PNG file");
    size_t pos = 8;
    uint32_t w = 0, h = 0;
    int colourType = -1;
    std::vector<uint8_t> idat;
    bool ended = false;
    // Length, type and checksum take 12 bytes, even with no data. Requiring them here keeps the
    // subtraction in the length check below from wrapping around.
    while (pos + 12 <= data.size() && !ended) {
        uint32_t len = GetU32(&data[pos]);
        if (len > data.size() - pos - 12) return Fail(error, path + ": truncated chunk");
        const char* type = reinterpret_cast<const char*>(&data[pos + 4]);
        const uint8_t* body = &data[pos + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len < 13) return Fail(error, path + ": bad header");
            w = GetU32(body);
            h = GetU32(body + 4);
            if (body[8] != 8) return Fail(error, path + ": only 8-bit channels are read");
            colourType = body[9];
            if (body[12] != 0) return Fail(error, path + ": interlaced images are not read");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // Image data may be split across several IDAT chunks that form a single zlib stream,
            // so they are joined before inflating.
            idat.insert(idat.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        pos += 12 + len;
    }
    // Zero covers palette images as well as a file without a header chunk, where colourType is
    // still -1.
    int channels = colourType == 6   ? 4
                   : colourType == 2 ? 3
                   : colourType == 4 ? 2
                   : colourType == 0 ? 1
                                     : 0;
    if (channels == 0) return Fail(error, path + ": unsupported colour type");
    // Checked before allocating: at the limit, four channels already need 1 GiB of pixel bytes. It
    // also keeps both sizes within int.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, path + ": bad size");
    size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
    std::vector<uint8_t> raw((stride + 1) * h);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The size must match exactly, because the row loop below reads every byte of raw without
    // further checks.
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(error, path + ": corrupt image data");

    // PNG treats the row above the first as zeros, so prev starts that way.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.resize(static_cast<size_t>(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int x = line[1 + i];
            // The left neighbour is the same channel one pixel back, so the step is channels
            // bytes; the first pixel of a row uses 0.
            int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
            int b = prev[i];
            int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    x += a;
                    break;
                case 2:
                    x += b;
                    break;
                case 3:
                    // The sum is an int, so it does not wrap before halving: 200 and 100 average
                    // to 150.
                    x += (a + b) / 2;
                    break;
                case 4:
                    x += Paeth(a, b, c);
                    break;
                default:
                    out = Image{};
                    return Fail(error, path + ": bad row filter");
            }
            // Filters work modulo 256, and the cast does the wrapping: 200 + 100 = 300 is stored
            // as 44.
            cur[i] = static_cast<uint8_t>(x);
        }
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = &cur[x * static_cast<uint32_t>(channels)];
            uint32_t r, g, b, a = 255;
            if (channels >= 3) {
                r = p[0];
                g = p[1];
                b = p[2];
                if (channels == 4) a = p[3];
            } else {
                // Grey is copied to all three colour channels; alpha stays 255 unless the file has
                // a second channel.
                r = g = b = p[0];
                if (channels == 2) a = p[1];
            }
            out.pixels[y * w + x] = r | (g << 8) | (b << 16) | (a << 24);
        }
        // The next row's filters need this row's decoded bytes, not the filtered ones in raw.
        // Swapping avoids a copy, and cur is fully overwritten on the next pass.
        std::swap(prev, cur);
    }
    return true;
}

}  // namespace hx

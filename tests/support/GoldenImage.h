#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Png.h"

namespace hexpop::testsupport {

// How far a picture may stray from its golden one: a channel may differ by `channel`, and
// fewer than one pixel in `pixelsPerMiss` may differ more (font hinting, rounding).
struct GoldenTolerance {
    int channel = 4;
    int pixelsPerMiss = 500;
};

// Compares img with dir/name. HEXPOP_UPDATE_GOLDEN=1 rewrites the golden picture (look at it
// before committing it); a mismatch leaves the actual picture in the temp dir.
inline void ExpectMatchesGolden(const hx::Image& img, const std::string& dir,
                                const std::string& name, GoldenTolerance tolerance = {}) {
    const std::string path = dir + name;
    if (std::getenv("HEXPOP_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(hx::SavePng(img, path));
        return;
    }
    hx::Image golden;
    std::string error;
    ASSERT_TRUE(hx::LoadPng(path, golden, &error))
        << error << " (HEXPOP_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(golden.width, img.width);
    ASSERT_EQ(golden.height, img.height);
    int off = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((img.pixels[i] >> shift) & 0xFF);
            const int b = static_cast<int>((golden.pixels[i] >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance.channel) {
                ++off;
                break;
            }
        }
    const int allowed = static_cast<int>(img.pixels.size()) / tolerance.pixelsPerMiss;
    EXPECT_LT(off, allowed) << off << " pixels differ from " << path;
    if (off >= allowed) hx::SavePng(img, ::testing::TempDir() + "actual_" + name);
}

}  // namespace hexpop::testsupport

/*
 * Draws quads with hx::SoftwareRenderer into small images and checks the resulting pixels, then
 * saves and reloads an image as PNG. Quad() builds a screen-space command, White() supplies a
 * texture that leaves the quad's colour unchanged, and Px() and ExpectPx() read pixels back with y
 * counted from the bottom, as the quads do. The PNG test writes two files to the temp directory
 * and removes them at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/Png.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using hx::Color;
using hx::DrawCommand;
using hx::Image;
using hx::SoftwareRenderer;

struct Rgba8 {
    int r, g, b, a;
};
Rgba8 Px(const Image& img, int x, int yFromBottom) {
    // Rows are stored top first, so in an image 8 pixels high y = 0 is row 7. Red is the lowest
    // byte and alpha the highest: 0xFF0000FF is opaque red.
    uint32_t p = img.At(x, img.height - 1 - yFromBottom);
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF), static_cast<int>(p >> 24)};
}
void ExpectPx(const Image& img, int x, int y, Rgba8 want, int tol = 2) {
    Rgba8 got = Px(img, x, y);
    EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tol) << "at " << x << "," << y;
}

// A screen-space quad from (x0, y0) to (x1, y1), origin bottom-left, optionally rotated
// about its centre.
DrawCommand Quad(float x0, float y0, float x1, float y1, Color c, float degrees = 0) {
    DrawCommand cmd;
    cmd.space = hx::EDrawSpace::Screen;
    hx::Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
    hx::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // v runs downwards while y runs upwards, so the bottom corners get v = 1 and the texture's
    // first row ends up at the top.
    hx::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float r = degrees * hx::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    for (int i = 0; i < 4; ++i) {
        hx::Vec2 d = corners[i] - centre;
        cmd.v[i] = {centre + hx::Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs}, uvs[i], c};
    }
    return cmd;
}

Image White() {
    Image w;
    w.width = w.height = 1;
    w.pixels = {0xFFFFFFFFu};
    return w;
}

TEST(SoftwareRenderer, FillsExactlyThePixelsOfAnAxisAlignedQuad) {
    SoftwareRenderer r(8, 8);
    r.Clear({0, 0, 0, 1});
    r.DrawScreenQuad(Quad(2, 1, 5, 3, {1, 0, 0, 1}), White());
    const Image& img = r.image();
    int filled = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Left and bottom edges are inside, right and top ones are not: columns 2 to 4 and
            // rows 1 to 2 make 3 * 2 = 6 pixels.
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            filled += inside;
            ExpectPx(img, x, y, inside ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 0, 255}, 0);
        }
    EXPECT_EQ(filled, 6);
}

TEST(SoftwareRenderer, AlphaBlendsTintsAndGreyscales) {
    SoftwareRenderer r(4, 4);
    r.Clear({0, 0, 1, 1});
    r.DrawScreenQuad(Quad(0, 0, 2, 4, {1, 0, 0, 0.5f}), White());  // half red over blue
    DrawCommand grey = Quad(2, 0, 4, 4, {0, 1, 0, 1});
    grey.greyscale = true;
    r.DrawScreenQuad(grey, White());
    ExpectPx(r.image(), 0, 0, {128, 0, 128, 255});
    ExpectPx(r.image(), 3, 3, {150, 150, 150, 255});  // luminance of pure green
}

TEST(SoftwareRenderer, RotatedQuadsShareEdgesWithoutGapsOrDoubleBlending) {
    // Two triangles of one rotated quad at half alpha: any pixel drawn twice would be darker
    // than 50 % grey.
    SoftwareRenderer r(64, 64);
    r.Clear({0, 0, 0, 1});
    r.DrawScreenQuad(Quad(12, 12, 52, 52, {1, 1, 1, 0.5f}, 30), White());
    int inside = 0;
    for (uint32_t p : r.image().pixels) {
        int v = static_cast<int>(p & 0xFF);
        // White at half alpha over black gives 128 once, while a second pass would give about 191.
        // Zero is accepted as a pixel outside the quad, so a gap passes here and shows up in the
        // count below.
        EXPECT_TRUE(v == 0 || std::abs(v - 128) <= 1) << v;
        inside += v != 0;
    }
    // The diagonal shared by the two triangles is about 57 long, so a one-pixel gap along it would
    // lose some 55 pixels, more than the tolerance of 40.
    EXPECT_NEAR(inside, 40 * 40, 40);  // area is kept by rotation
    ExpectPx(r.image(), 32, 32, {128, 128, 128, 255}, 1);
    ExpectPx(r.image(), 12, 12, {0, 0, 0, 255}, 0);  // a corner rotated away
}

TEST(SoftwareRenderer, SamplesTexturesBilinearlyAndFlipsThroughUvs) {
    Image tex;  // 2 × 1: red | green
    tex.width = 2;
    tex.height = 1;
    tex.pixels = {0xFF0000FFu, 0xFF00FF00u};
    SoftwareRenderer r(8, 1);
    r.Clear({0, 0, 0, 1});
    r.DrawScreenQuad(Quad(0, 0, 8, 1, {1, 1, 1, 1}), tex);
    ExpectPx(r.image(), 0, 0, {255, 0, 0, 255});
    ExpectPx(r.image(), 7, 0, {0, 255, 0, 255});
    // The centre of pixel 4 is at u = 4.5 / 8 = 0.5625, which is 0.625 of the way from the red
    // texel's centre to the green one's: about 96 red and 159 green.
    Rgba8 mid = Px(r.image(), 4, 0);  // halfway: a blend, not a hard step
    EXPECT_GT(mid.r, 40);
    EXPECT_GT(mid.g, 40);

    DrawCommand flipped = Quad(0, 0, 8, 1, {1, 1, 1, 1});
    for (auto& v : flipped.v) v.uv.x = 1 - v.uv.x;
    r.DrawScreenQuad(flipped, tex);
    ExpectPx(r.image(), 0, 0, {0, 255, 0, 255});
}

TEST(SoftwareRenderer, ClipRectLimitsDrawing) {
    SoftwareRenderer r(10, 10);
    r.Clear({0, 0, 0, 1});
    DrawCommand c = Quad(0, 0, 10, 10, {1, 1, 1, 1}, 10);  // rotated: the triangle path
    c.clip = {true, 2, 3, 4, 2};
    r.DrawScreenQuad(c, White());
    int lit = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            bool on = Px(r.image(), x, y).r > 0;
            lit += on;
            if (on) {
                EXPECT_TRUE(x >= 2 && x < 6 && y >= 3 && y < 5) << x << "," << y;
            }
        }
    // The clip is 4 wide and 2 high and lies wholly within the rotated quad, so all of its 8
    // pixels are lit.
    EXPECT_EQ(lit, 8);
}

TEST(Png, RoundTripsPixelsAndRejectsBrokenFiles) {
    Image img;
    img.width = 3;
    img.height = 2;
    // Includes a fully transparent pixel that still has colour, and 0x01020304 with four different
    // bytes, so lost colour or swapped channels would show.
    img.pixels = {0xFF0000FFu, 0x8000FF00u, 0x00FF0000u, 0xFFFFFFFFu, 0x01020304u, 0xFF000000u};
    std::string path = testing::TempDir() + "hx_png_roundtrip.png";
    ASSERT_TRUE(hx::SavePng(img, path));
    Image back;
    ASSERT_TRUE(hx::LoadPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);

    // Truncate it: a clear error and an empty image, never a crash.
    std::string broken = testing::TempDir() + "hx_png_broken.png";
    {
        FILE* in = std::fopen(path.c_str(), "rb");
        FILE* out = std::fopen(broken.c_str(), "wb");
        // Forty bytes hold the 8-byte signature and the 25-byte header chunk, so the size is
        // readable but the pixel data is cut off.
        char buf[40];
        size_t n = std::fread(buf, 1, sizeof buf, in);
        std::fwrite(buf, 1, n, out);
        std::fclose(in);
        std::fclose(out);
    }
    std::string error;
    // back still holds the good image here, so the failed load has to empty it.
    EXPECT_FALSE(hx::LoadPng(broken, back, &error));
    EXPECT_TRUE(back.pixels.empty());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(hx::LoadPng(testing::TempDir() + "no_such.png", back, &error));
    std::remove(path.c_str());
    std::remove(broken.c_str());
}

}  // namespace

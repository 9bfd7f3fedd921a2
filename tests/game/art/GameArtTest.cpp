/*
 * Registers the game's generated sprites once and checks their names, pixels and borders, along
 * with their entries in the art document. The tests share one graphics object that is created
 * before the first of them and deleted after the last, and they only read from it. The final test
 * draws all sprites into one picture and can save it for viewing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/art/GameArt.h"

namespace {

// The order matters: ball_0 is expected in the first colour, ball_1 in the second, and so on.
const std::vector<hx::Color> kPalette = {{1, 0, 0}, {1, 0.92f, 0.016f}, {0, 0, 1},
                                         {0, 1, 0}, {0.5f, 0, 1},       {1, 0.5f, 0}};

class GameArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        graphics = new hx::Graphics();
        hexpop::RegisterGameArt(*graphics, kPalette);
    }
    static void TearDownTestSuite() {
        delete graphics;
        graphics = nullptr;
    }
    static hx::Graphics* graphics;
};
hx::Graphics* GameArtTest::graphics = nullptr;

TEST_F(GameArtTest, EveryListedSpriteIsRegisteredOnceAndDocumented) {
    auto names = hexpop::GameArtSpriteNames(6);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a sprite name is used twice";
    std::ifstream doc(std::string(HEXPOP_SOURCE_DIR) + "/docs/ART.md");
    // Reads the whole document into one string. If it could not be opened the string is empty, and
    // the name check below fails for every sprite.
    std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    for (const std::string& n : names) {
        const hx::Sprite* s = graphics->FindSprite(n);
        ASSERT_NE(s, nullptr) << n;
        const hx::Image& img = graphics->textures().Get(s->texture);
        EXPECT_GT(img.width, 1) << n;
        // The backticks are part of the search, so "panel" is not found merely because
        // "panel_dark" is listed.
        EXPECT_NE(text.find("`" + n + "`"), std::string::npos) << n << " is missing in docs/ART.md";
    }
}

TEST_F(GameArtTest, BallsFillTheirSpriteAtBallScaleInThePaletteColour) {
    for (int i = 0; i < 6; ++i) {
        const hx::Sprite* s = graphics->FindSprite("ball_" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->w / s->pixelsPerUnit, 1.4f, 1e-3f);  // radius 0.7 fills it
        const hx::Image& img = graphics->textures().Get(s->texture);
        // The pixel positions below are chosen for this size, so the test stops here if it
        // differs.
        ASSERT_EQ(img.width, 128);
        // Opaque near the edge on the axes, clear in the corners.
        EXPECT_EQ(img.At(2, 64) >> 24, 255u);
        EXPECT_EQ(img.At(64, 125) >> 24, 255u);
        EXPECT_EQ(img.At(3, 3) >> 24, 0u);
        // The body's mid-tone is the palette colour's hue: the dominant channel matches.
        uint32_t p = img.At(76, 78);
        float r = static_cast<float>(p & 0xFF), g = static_cast<float>((p >> 8) & 0xFF),
              b = static_cast<float>((p >> 16) & 0xFF);
        hx::Color c = kPalette[static_cast<size_t>(i)];
        // Returns the index of the largest channel, the earlier one on a tie. Only this is
        // compared, so shading may change the brightness but not which channel leads: yellow and
        // orange both have to stay led by red.
        auto dominant = [](float x, float y, float z) {
            return x >= y && x >= z ? 0 : (y >= z ? 1 : 2);
        };
        EXPECT_EQ(dominant(r, g, b), dominant(c.r, c.g, c.b)) << "ball_" << i;
    }
}

TEST_F(GameArtTest, PanelsAndButtonsAreNineSliced) {
    for (const char* n :
         {"panel", "panel_dark", "button_green", "button_blue", "button_red", "button_yellow"}) {
        const hx::Sprite* s = graphics->FindSprite(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_GT(s->borderL, 10) << n;
        // The side borders must leave some width between them, as that middle part is what
        // stretches.
        EXPECT_LT(s->borderL + s->borderR, s->w) << n;
    }
}

// A contact sheet of every sprite, written when HEXPOP_ART_SHEET names a file: for looking
// at the art as a picture.
TEST_F(GameArtTest, ContactSheetRendersEverySprite) {
    auto names = hexpop::GameArtSpriteNames(6);
    const int cell = 100, cols = 8;
    // Rounds up, so a partly filled last row gets its space: 9 names in 8 columns need 2 rows.
    int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
    hx::SoftwareRenderer r(cols * cell, rows * cell);
    r.Clear({0.35f, 0.38f, 0.45f, 1});
    for (size_t i = 0; i < names.size(); ++i) {
        const hx::Sprite* s = graphics->FindSprite(names[i]);
        // Fits the longer side into 90 of the 100 pixels and keeps the proportions, which leaves a
        // gap of at least 5 pixels on each side.
        float k = std::min(90.0f / s->w, 90.0f / s->h);
        float w = s->w * k, h = s->h * k;
        float cx = static_cast<float>(static_cast<int>(i) % cols * cell + cell / 2);
        // The first row gets the largest y, which puts it at the top with y pointing up. The
        // texture's v runs the other way, so the lower corners take v = 1.
        float cy = static_cast<float>((rows - 1 - static_cast<int>(i) / cols) * cell + cell / 2);
        hx::DrawCommand c;
        c.space = hx::EDrawSpace::Screen;
        c.texture = s->texture;
        c.v[0] = {{cx - w / 2, cy - h / 2}, {0, 1}, hx::Color::White()};
        c.v[1] = {{cx + w / 2, cy - h / 2}, {1, 1}, hx::Color::White()};
        c.v[2] = {{cx + w / 2, cy + h / 2}, {1, 0}, hx::Color::White()};
        c.v[3] = {{cx - w / 2, cy + h / 2}, {0, 0}, hx::Color::White()};
        r.DrawScreenQuad(c, graphics->textures().Get(s->texture));
    }
    int drawn = 0;
    // The first pixel lies in the gap around the sprites and holds the background colour, so every
    // pixel that differs from it was drawn.
    for (uint32_t p : r.image().pixels) drawn += (p & 0xFFFFFF) != (r.image().pixels[0] & 0xFFFFFF);
    // Asks for an average of more than 500 drawn pixels per sprite, out of the 10,000 in a cell.
    EXPECT_GT(drawn, static_cast<int>(names.size()) * 500);
    if (const char* out = std::getenv("HEXPOP_ART_SHEET")) {
        EXPECT_TRUE(hx::SavePng(r.image(), out));
    }
}

}  // namespace

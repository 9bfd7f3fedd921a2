/*
 * Checks the sprites the game paints for itself: their names, pixels and borders, and the pictures
 * kept in a cache folder. One Graphics is filled once for the whole suite with kPalette and serves
 * as the reference, painted without a folder. The two cache tests register into a Graphics of
 * their own; the first compares the result with the reference sprite by sprite while it edits and
 * damages the file in between. The last test draws the whole set on one sheet and can save it as a
 * PNG.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/art/GameArt.h"
#include "tests/support/ScratchDir.h"

namespace {

// The order matters: entry i is compared with the sprite "ball_i", and the tests ask for the names
// of six colours to match these six entries.
const std::vector<hx::Color> kPalette = {{1, 0, 0}, {1, 0.92f, 0.016f}, {0, 0, 1},
                                         {0, 1, 0}, {0.5f, 0, 1},       {1, 0.5f, 0}};

class GameArtTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one painted set and must
    // only read it; a test that needs to register again makes its own Graphics.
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
    // Reads the whole text at once. A document that can't be opened gives an empty string, so each
    // name is then reported as missing.
    std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    for (const std::string& n : names) {
        const hx::Sprite* s = graphics->FindSprite(n);
        ASSERT_NE(s, nullptr) << n;
        const hx::Image& img = graphics->textures().Get(s->texture);
        EXPECT_GT(img.width, 1) << n;
        // The backticks are part of the search, so `panel` is not found merely because
        // `panel_dark` is listed.
        EXPECT_NE(text.find("`" + n + "`"), std::string::npos) << n << " is missing in docs/ART.md";
    }
}

TEST_F(GameArtTest, BallsFillTheirSpriteAtBallScaleInThePaletteColour) {
    for (int i = 0; i < 6; ++i) {
        const hx::Sprite* s = graphics->FindSprite("ball_" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->w / s->pixelsPerUnit, 1.4f, 1e-3f);  // radius 0.7 fills it
        const hx::Image& img = graphics->textures().Get(s->texture);
        // The pixel positions below are chosen for a width of 128, so a different size has to end
        // the test here.
        ASSERT_EQ(img.width, 128);
        // Opaque near the edge on the axes, clear in the corners.
        EXPECT_EQ(img.At(2, 64) >> 24, 255u);
        EXPECT_EQ(img.At(64, 125) >> 24, 255u);
        // The corner lies about 60 pixels from the centre on both axes, so some 85 along the
        // diagonal, well outside a radius of 64.
        EXPECT_EQ(img.At(3, 3) >> 24, 0u);
        // The body's mid-tone is the palette colour's hue: the dominant channel matches.
        uint32_t p = img.At(76, 78);
        // A pixel holds red in its lowest byte, then green, then blue, with alpha in the top byte
        // read above.
        float r = static_cast<float>(p & 0xFF), g = static_cast<float>((p >> 8) & 0xFF),
              b = static_cast<float>((p >> 16) & 0xFF);
        hx::Color c = kPalette[static_cast<size_t>(i)];
        // Gives 0, 1 or 2 for the strongest of red, green and blue; on a tie the earlier channel
        // wins. The yellow {1, 0.92, 0.016} gives 0 and the violet {0.5, 0, 1} gives 2.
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
        // The two side borders must leave some width between them, the part that stretches when
        // the sprite is drawn wider.
        EXPECT_LT(s->borderL + s->borderR, s->w) << n;
    }
}

// The pictures kept on disk: a first start paints and writes them, a later one reads them (a
// pixel changed in the file shows, so it was read, not painted), and a damaged or foreign
// file is painted over. Each case gets the same sprites as painting without a cache.
TEST_F(GameArtTest, ACacheFolderKeepsThePicturesAndRepaintsADamagedFile) {
    namespace fs = std::filesystem;
    const fs::path dir = hexpop::testsupport::ScratchDir("art-cache");
    const std::string file = hexpop::GameArtCacheFile(dir.string(), kPalette);
    EXPECT_EQ(fs::path(file).parent_path(), dir);
    EXPECT_NE(file, hexpop::GameArtCacheFile(dir.string(), {{1, 0, 0}, {0, 0, 1}}))
        << "another palette is another recipe";
    const auto names = hexpop::GameArtSpriteNames(6);
    const hx::Sprite* first = graphics->FindSprite(names.front());
    const hx::Image& firstPainted = graphics->textures().Get(first->texture);

    // Registers from the cache folder and compares every sprite with the painted set;
    // `changed` sprite names whose first pixel may differ.
    auto registerAndCompare = [&](const std::string& changed) {
        // A new Graphics for each call, so the sprites compared come from this registration and
        // not from an earlier one.
        hx::Graphics cached;
        hexpop::RegisterGameArt(cached, kPalette, dir.string());
        for (const std::string& n : names) {
            const hx::Sprite* a = graphics->FindSprite(n);
            const hx::Sprite* b = cached.FindSprite(n);
            // An ASSERT in a lambda leaves only the lambda: the failure is recorded, but the test
            // goes on with its next step.
            ASSERT_TRUE(a && b) << n;
            EXPECT_EQ(a->w, b->w) << n;
            EXPECT_EQ(a->h, b->h) << n;
            EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit) << n;
            EXPECT_EQ(a->borderL, b->borderL) << n;
            EXPECT_EQ(a->pivot.x, b->pivot.x) << n;
            EXPECT_EQ(a->pivot.y, b->pivot.y) << n;
            const hx::Image& pa = graphics->textures().Get(a->texture);
            const hx::Image& pb = cached.textures().Get(b->texture);
            ASSERT_EQ(pa.pixels.size(), pb.pixels.size()) << n;
            // With an empty `changed` no name matches, so all the pictures must equal the painted
            // ones.
            if (n == changed)
                EXPECT_NE(pa.pixels[0], pb.pixels[0]) << n << " was painted, not read";
            else
                EXPECT_TRUE(pa.pixels == pb.pixels) << n;
        }
    };
    // The folder holds no picture file for this palette yet, so this call paints and writes it.
    registerAndCompare("");
    ASSERT_TRUE(fs::exists(file));
    // The length of a complete file, used below to cut it in half and to tell that it was written
    // whole again.
    const auto size = fs::file_size(file);

    // The first sprite's first pixel sits after the header (8 + 8 + 4) and its size (12).
    {
        // Opening with both in and out keeps the content and overwrites in place; out alone would
        // empty the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(32);
        // Flips all the colour bits and leaves alpha alone, so the value surely differs from the
        // painted one: 0xFF102030 becomes 0xFFEFDFCF.
        const uint32_t marked = firstPainted.pixels[0] ^ 0x00FFFFFFu;
        f.write(reinterpret_cast<const char*>(&marked), 4);
    }
    // The edit keeps the length and the header as they were, so the file is still accepted and the
    // marked pixel must come back.
    registerAndCompare(names.front());

    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"cut short", [&] { fs::resize_file(file, size / 2); }},
        {"one byte too many",
         [&] { std::ofstream(file, std::ios::app | std::ios::binary) << 'x'; }},
        {"another recipe's key",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             // Skips the first 8 bytes and replaces the 8 after them; the length stays the same,
             // so only the key can give the file away.
             f.seekp(8);
             f.write("otherkey", 8);
         }},
        {"not a cache file", [&] { std::ofstream(file, std::ios::trunc) << "hello"; }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
    };
    // Each case starts from the whole file that the case before it caused to be written. The first
    // one also starts with the marked pixel, which must be gone after the repaint.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        registerAndCompare("");
        EXPECT_EQ(fs::file_size(file), size) << "the file is not written anew";
    }
    fs::remove_all(dir);
}

// A changed recipe writes a new file: the folder keeps it and the two newest others (another
// palette, another build), and removes older pictures; other files stay.
TEST_F(GameArtTest, ACacheFolderKeepsOnlyTheNewestPictures) {
    namespace fs = std::filesystem;
    const fs::path dir = hexpop::testsupport::ScratchDir("art-cache-prune");
    const auto now = fs::file_time_type::clock::now();
    const char* old[] = {"art-0000000000000001.bin", "art-0000000000000002.bin",
                         "art-0000000000000003.bin", "art-0000000000000004.bin"};
    for (int i = 0; i < 4; ++i) {
        // The temporary stream closes at the end of the statement, before the time is set; a later
        // flush would give the file a new time.
        std::ofstream(dir / old[i]) << "stale";
        // Ages run from four hours for old[0] down to one hour for old[3], so the two newest are
        // old[2] and old[3].
        fs::last_write_time(dir / old[i], now - std::chrono::hours(4 - i));
    }
    std::ofstream(dir / "notes.txt") << "mine";
    hx::Graphics cached;
    hexpop::RegisterGameArt(cached, kPalette, dir.string());
    EXPECT_TRUE(fs::exists(hexpop::GameArtCacheFile(dir.string(), kPalette)));
    EXPECT_FALSE(fs::exists(dir / old[0]));
    EXPECT_FALSE(fs::exists(dir / old[1]));
    EXPECT_TRUE(fs::exists(dir / old[2]));
    EXPECT_TRUE(fs::exists(dir / old[3]));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    fs::remove_all(dir);
}

// A contact sheet of every sprite, written when HEXPOP_ART_SHEET names a file: for looking
// at the art as a picture.
TEST_F(GameArtTest, ContactSheetRendersEverySprite) {
    auto names = hexpop::GameArtSpriteNames(6);
    const int cell = 100, cols = 8;
    // Rounds up, so a last row that is only partly filled still gets its space: 17 names make (17
    // + 7) / 8 = 3 rows.
    int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
    hx::SoftwareRenderer r(cols * cell, rows * cell);
    r.Clear({0.35f, 0.38f, 0.45f, 1});
    for (size_t i = 0; i < names.size(); ++i) {
        const hx::Sprite* s = graphics->FindSprite(names[i]);
        // The smaller of the two scales fits the sprite into 90 of the cell's 100 pixels and keeps
        // its proportions: 180 x 90 gets 0.5 and becomes 90 x 45.
        float k = std::min(90.0f / s->w, 90.0f / s->h);
        float w = s->w * k, h = s->h * k;
        float cx = static_cast<float>(static_cast<int>(i) % cols * cell + cell / 2);
        // The first row gets the highest y: with 3 rows, sprite 0 is centred at 2 * 100 + 50 =
        // 250.
        float cy = static_cast<float>((rows - 1 - static_cast<int>(i) / cols) * cell + cell / 2);
        hx::DrawCommand c;
        c.space = hx::EDrawSpace::Screen;
        c.texture = s->texture;
        // The corners go round from the left one with the lower y. The texture's second coordinate
        // runs against y, so it is 1 here and 0 at the corners with the higher y.
        c.v[0] = {{cx - w / 2, cy - h / 2}, {0, 1}, hx::Color::White()};
        c.v[1] = {{cx + w / 2, cy - h / 2}, {1, 1}, hx::Color::White()};
        c.v[2] = {{cx + w / 2, cy + h / 2}, {1, 0}, hx::Color::White()};
        c.v[3] = {{cx - w / 2, cy + h / 2}, {0, 0}, hx::Color::White()};
        r.DrawScreenQuad(c, graphics->textures().Get(s->texture));
    }
    int drawn = 0;
    // Pixel 0 shows the clear colour, since each sprite keeps at least 5 pixels from its cell's
    // edge. A sprite has to change more than 500 of its cell's 10000 pixels on average.
    for (uint32_t p : r.image().pixels) drawn += (p & 0xFFFFFF) != (r.image().pixels[0] & 0xFFFFFF);
    EXPECT_GT(drawn, static_cast<int>(names.size()) * 500);
    if (const char* out = std::getenv("HEXPOP_ART_SHEET")) {
        EXPECT_TRUE(hx::SavePng(r.image(), out));
    }
}

}  // namespace

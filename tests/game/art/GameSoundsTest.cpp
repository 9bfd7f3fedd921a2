/*
 * Checks the sound clips the game synthesises: that the listed names can be found, are documented,
 * and hold audible samples of a sensible length. Both tests register the clips into hx::Audio
 * objects made on the spot and look them up by name, without an engine. The second starts the
 * background synthesis first and compares two such objects, which must agree whichever side made a
 * clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "game/art/GameSounds.h"

namespace {

TEST(GameSounds, EveryClipTheGameNamesIsSynthesisedAndDocumented) {
    hx::Audio audio;
    hexpop::RegisterGameSounds(audio);
    auto names = hexpop::GameSoundNames();
    // An equal count, together with the lookup of each listed name below, leaves no room for a
    // registered clip that the list doesn't mention.
    EXPECT_EQ(audio.clipCount(), static_cast<int>(names.size()));
    // The names are lookup keys and must match letter for letter, so spellings such as
    // "bugDissapier" and "kreakWheel" can't be changed here alone.
    for (const char* n : {"click",
                          "rotation",
                          "powerup_fill",
                          "bug",
                          "bugDissapier",
                          "pops",
                          "boiling",
                          "hit",
                          "kreakWheel",
                          "spark",
                          "winSound",
                          "gameOver",
                          "scoringStar",
                          "scoring",
                          "alert",
                          "cheers",
                          "OutOfMoves",
                          "Boom",
                          "black_hole",
                          "coins",
                          "lightning",
                          "getStar",
                          "failed",
                          "beeBzz",
                          "bubble_cannon",
                          "leaf",
                          "wave",
                          "coinsSpend",
                          "luckySpin",
                          "heats",
                          "warningMoves",
                          "warningTime",
                          "buyBoost",
                          "powerup_click_0",
                          "powerup_click_1",
                          "combo_0",
                          "swish_0",
                          "swish_1",
                          "readyGo_0",
                          "readyGo_1",
                          "baby_0",
                          "character_0"})
        EXPECT_NE(audio.FindClip(n), nullptr) << n;
    std::ifstream doc(std::string(HEXPOP_SOURCE_DIR) + "/docs/ART.md");
    std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    std::set<size_t> lengths;
    for (const std::string& n : names) {
        const hx::AudioClip* c = audio.FindClip(n);
        ASSERT_NE(c, nullptr) << n;
        // True when the name starts with "music_". Those clips may last up to 20 seconds, the
        // others up to 1.5.
        bool music = n.rfind("music_", 0) == 0;
        EXPECT_GT(c->length(), 0.02f) << n;
        EXPECT_LT(c->length(), music ? 20.0f : 1.5f) << n;
        float peak = 0;
        // Takes the absolute value so that a swing below zero counts too: samples of 0.3 and -0.9
        // have a peak of 0.9.
        for (float v : c->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << n << " is silent";
        EXPECT_LE(peak, 1.0f) << n << " clips";
        EXPECT_NE(text.find("`" + n + "`"), std::string::npos) << n << " is missing in docs/ART.md";
    }
}

// The worker and the lookups share one synthesis per clip: whichever comes first makes it, and
// every engine gets the same samples.
TEST(GameSounds, BackgroundSynthesisAndLookupsGiveTheSameClips) {
    // Nothing here waits for the worker, so a lookup below may come before, during or after the
    // synthesis of its clip, and the result must be the same.
    hexpop::SynthesiseGameSoundsInBackground();
    hx::Audio first, second;
    hexpop::RegisterGameSounds(first);
    hexpop::RegisterGameSounds(second);
    for (const std::string& n : hexpop::GameSoundNames()) {
        const hx::AudioClip* a = first.FindClip(n);
        const hx::AudioClip* b = second.FindClip(n);
        ASSERT_TRUE(a && b) << n;
        EXPECT_EQ(a->name, n);
        // Compares the samples exactly, without a tolerance.
        EXPECT_EQ(a->samples, b->samples) << n;
    }
}

}  // namespace

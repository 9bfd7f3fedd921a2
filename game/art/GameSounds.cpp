/*
 * Renders the game's sound effects and music loops from code with ClipSynth, using a catalogue
 * that pairs each clip name with a function that makes it. An entry's position in the catalogue is
 * the key to everything shared: the same index picks the maker, its once flag and the slot for the
 * finished clip. RegisterGameSounds gives the audio engine one recipe per name, and both these
 * recipes and the optional background worker go through SharedClip, so whichever asks first does
 * the work and the other reuses it. SynthesiseGameSound goes round that store and renders afresh
 * on each call.
 */
#include "game/art/GameSounds.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipSynth.h"

namespace hexpop {

namespace {

using hx::ClipSynth;
using hx::EWave;
// Turns a MIDI note number into the pitch value Tone and Chord take, so melodic clips can be
// written in semitones.
float N(int midi) {
    return ClipSynth::Note(midi);
}

using Maker = std::function<hx::AudioClip(const std::string&)>;

// A bubble pop: a short downward blip over a puff of noise; pitch varies per variant.
hx::AudioClip Pop(const std::string& name, float pitch) {
    // Pitch scales both ends of the blip and leaves the noise alone: 1.15 turns the 900 to 300
    // sweep into 1035 to 345.
    return ClipSynth(0.16f)
        .Tone(0, 0.09f, 900 * pitch, 300 * pitch, 0.8f, EWave::Sine, 0.002f, 0.03f)
        .Noise(0, 0.05f, 0.35f, 6000, 1500, 0.001f, 0.015f)
        .Build(name, 0.7f);
}

// The direction picks only the noise sweep: 600 to 4500 when up, 4000 to 500 when not. Length and
// level stay equal, so the two variants match as a pair.
hx::AudioClip Swish(const std::string& name, bool up) {
    return ClipSynth(0.3f)
        .Noise(0, 0.3f, 0.8f, up ? 600 : 4000, up ? 4500 : 500, 0.08f, 0.12f)
        .Build(name, 0.5f);
}

// Plays the notes one after another, each starting one step after the last and held at a steady
// pitch for 0.35 s. Steps shorter than that make neighbouring notes overlap.
hx::AudioClip Arpeggio(const std::string& name, std::vector<int> notes, float step, EWave wave,
                       float peak = 0.7f) {
    // One step per note plus the 0.35 s a note lasts, so the last note is never cut off. Six notes
    // at step 0.1 give 0.95 s, and the last one runs from 0.5 to 0.85.
    ClipSynth s(step * static_cast<float>(notes.size()) + 0.35f);
    for (size_t i = 0; i < notes.size(); ++i)
        s.Tone(step * static_cast<float>(i), 0.35f, N(notes[i]), N(notes[i]), 0.6f, wave, 0.005f,
               0.12f);
    return s.Build(name, peak);
}

// Noise over the whole length covers a tone that falls two octaves around low: 70 slides from 140
// to 35. The fade times are fractions of length, so a shorter boom keeps the same shape.
hx::AudioClip Boom(const std::string& name, float length, float low) {
    return ClipSynth(length)
        .Noise(0, length, 1.0f, 2500, 120, 0.002f, length * 0.3f)
        .Tone(0, length * 0.8f, low * 2, low * 0.5f, 0.8f, EWave::Sine, 0.002f, length * 0.25f)
        .Build(name, 0.85f);
}

// A loop: a chord progression with a soft bass and a plucked melody; loops seamlessly
// because every voice ends inside its bar.
hx::AudioClip Music(const std::string& name, int root, float bpm) {
    // Seconds per beat. Four bars of four beats make the loop, so 100 bpm gives 0.6 s a beat and a
    // clip of 9.6 s.
    float beat = 60.0f / bpm;
    // Semitone offsets from root, one row per bar. With root 67 the first bar is 67, 71, 74 and
    // the second 64, 67, 71.
    const int prog[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}};  // I vi IV V
    ClipSynth s(beat * 16);
    for (int bar = 0; bar < 4; ++bar) {
        float at = beat * 4 * static_cast<float>(bar);
        std::vector<float> chord;
        for (int k : prog[bar]) chord.push_back(N(root + k));
        // The chord stops 0.02 s before the bar line, so at 100 bpm it fills 2.38 s of a 2.4 s
        // bar. Letting it run past the line in the last bar would break the loop.
        s.Chord(at, beat * 4 - 0.02f, chord, 0.25f, EWave::Triangle, 0.05f, beat * 3);
        // The bass plays two half-bar notes an octave below the chord, first its lowest note and
        // then its middle one: 55 and 59 in the first bar for root 67.
        s.Tone(at, beat * 2 - 0.02f, N(root - 12 + prog[bar][0]), N(root - 12 + prog[bar][0]),
               0.35f, EWave::Sine, 0.01f, beat);
        s.Tone(at + beat * 2, beat * 2 - 0.02f, N(root - 12 + prog[bar][1]),
               N(root - 12 + prog[bar][1]), 0.3f, EWave::Sine, 0.01f, beat);
        // The melody falls on the off-beats. The fourth note starts at beat 3.5 and lasts 0.45,
        // ending at 3.95 of 4 beats, still inside the bar.
        for (int i = 0; i < 4; ++i) {
            // Adding bar shifts the chord note the pattern starts on: the first bar takes notes 0,
            // 1, 2, 0 and the second 1, 2, 0, 1, all an octave above the chord.
            int note = root + 12 + prog[bar][(i + bar) % 3];
            s.Tone(at + beat * static_cast<float>(i) + beat * 0.5f, beat * 0.45f, N(note), N(note),
                   0.22f, EWave::Sine, 0.004f, beat * 0.2f);
        }
    }
    return s.Build(name, 0.55f);
}

// Lists every clip as a name and a maker; nothing is rendered here. Names must be unique, since a
// lookup by name stops at the first match, and a name starting with "music_" is registered as a
// loop made in the background.
std::vector<std::pair<std::string, Maker>> Catalogue() {
    std::vector<std::pair<std::string, Maker>> c;
    auto add = [&](std::string n, Maker m) { c.emplace_back(std::move(n), std::move(m)); };
    // Single clips of the sound player.
    add("click", [](auto& n) {
        return ClipSynth(0.06f)
            .Tone(0, 0.05f, 1800, 1200, 0.7f, EWave::Triangle, 0.001f, 0.012f)
            .Build(n, 0.6f);
    });
    add("rotation", [](auto& n) {
        return ClipSynth(0.45f)
            .Noise(0, 0.45f, 0.5f, 500, 1500, 0.05f, 0.2f)
            .Tone(0, 0.45f, 180, 260, 0.4f, EWave::Triangle, 0.05f, 0.25f)
            .Build(n, 0.55f);
    });
    add("powerup_fill", [](auto& n) {
        return ClipSynth(0.5f)
            .Tone(0, 0.5f, 300, 1200, 0.6f, EWave::Square, 0.02f, 0.3f)
            .Tremolo(18, 0.5f)
            .Build(n, 0.5f);
    });
    add("bug", [](auto& n) { return Arpeggio(n, {79, 84, 88}, 0.06f, EWave::Triangle); });
    add("bugDissapier", [](auto& n) {
        return ClipSynth(0.4f)
            .Tone(0, 0.4f, 1400, 300, 0.6f, EWave::Sine, 0.01f, 0.15f)
            .Noise(0, 0.2f, 0.2f, 5000, 1000)
            .Build(n, 0.6f);
    });
    add("pops", [](auto& n) { return Pop(n, 1.0f); });
    add("boiling", [](auto& n) {
        ClipSynth s(0.7f);
        // Nine bubbles start 0.07 s apart and last 0.08 s, so each slightly overlaps the next.
        // Their starting pitch cycles through 500, 590, 680 and 770, and the last ends at 0.64 s,
        // within the 0.7 s clip.
        for (int i = 0; i < 9; ++i)
            s.Tone(0.07f * static_cast<float>(i), 0.08f, 500.0f + 90.0f * static_cast<float>(i % 4),
                   250, 0.5f, EWave::Sine, 0.002f, 0.02f);
        return s.Build(n, 0.55f);
    });
    add("hit", [](auto& n) {
        return ClipSynth(0.12f)
            .Tone(0, 0.1f, 220, 120, 0.8f, EWave::Sine, 0.001f, 0.03f)
            .Noise(0, 0.04f, 0.4f, 3000, 800)
            .Build(n, 0.7f);
    });
    add("kreakWheel", [](auto& n) {
        return ClipSynth(0.35f)
            .Tone(0, 0.35f, 140, 110, 0.5f, EWave::Saw, 0.02f, 0.2f)
            .Tremolo(30, 0.7f)
            .Build(n, 0.45f);
    });
    add("spark", [](auto& n) {
        return ClipSynth(0.2f)
            .Noise(0, 0.2f, 0.6f, 9000, 4000, 0.001f, 0.05f)
            .Tone(0, 0.12f, 2500, 3500, 0.3f, EWave::Sine, 0.001f, 0.04f)
            .Build(n, 0.5f);
    });
    add("winSound", [](auto& n) {
        return Arpeggio(n, {72, 76, 79, 84, 88, 91}, 0.1f, EWave::Triangle, 0.75f);
    });
    add("gameOver", [](auto& n) { return Arpeggio(n, {67, 63, 60, 55}, 0.22f, EWave::Triangle); });
    add("scoringStar", [](auto& n) { return Arpeggio(n, {84, 88, 91, 96}, 0.05f, EWave::Sine); });
    add("scoring", [](auto& n) {
        return ClipSynth(0.12f)
            .Tone(0, 0.12f, N(88), N(88), 0.6f, EWave::Sine, 0.002f, 0.04f)
            .Build(n, 0.5f);
    });
    // Two equal beeps with 0.05 s of silence between them; the second ends at 0.45 s.
    add("alert", [](auto& n) {
        return ClipSynth(0.5f)
            .Tone(0, 0.2f, 880, 880, 0.6f, EWave::Square, 0.005f, 0.15f)
            .Tone(0.25f, 0.2f, 880, 880, 0.6f, EWave::Square, 0.005f, 0.15f)
            .Build(n, 0.5f);
    });
    add("cheers", [](auto& n) {
        return ClipSynth(1.2f)
            .Noise(0, 1.2f, 0.6f, 2500, 1800, 0.15f, 0.6f)
            .Chord(0, 0.8f, {N(72), N(76), N(79)}, 0.5f, EWave::Triangle, 0.02f, 0.3f)
            .Build(n, 0.6f);
    });
    add("OutOfMoves", [](auto& n) {
        return Arpeggio(n, {64, 62, 58}, 0.18f, EWave::Square, 0.5f);
    });
    add("Boom", [](auto& n) { return Boom(n, 0.7f, 70); });
    add("black_hole", [](auto& n) {
        return ClipSynth(0.8f)
            .Tone(0, 0.8f, 600, 60, 0.7f, EWave::Saw, 0.05f, 0.4f)
            .Noise(0, 0.8f, 0.3f, 3000, 200, 0.1f, 0.4f)
            .Build(n, 0.6f);
    });
    add("coins", [](auto& n) {
        return ClipSynth(0.35f)
            .Tone(0, 0.12f, N(95), N(95), 0.5f, EWave::Square, 0.001f, 0.05f)
            .Tone(0.07f, 0.28f, N(100), N(100), 0.5f, EWave::Square, 0.001f, 0.1f)
            .Build(n, 0.45f);
    });
    add("lightning", [](auto& n) {
        return ClipSynth(0.5f)
            .Noise(0, 0.5f, 1.0f, 12000, 600, 0.001f, 0.12f)
            .Tone(0, 0.3f, 3000, 200, 0.3f, EWave::Saw, 0.001f, 0.08f)
            .Build(n, 0.7f);
    });
    add("getStar", [](auto& n) {
        return Arpeggio(n, {88, 91, 96, 100}, 0.07f, EWave::Sine, 0.7f);
    });
    // Both voices slide down five semitones together, 60 to 55 and 63 to 58, so the interval
    // between them is kept.
    add("failed", [](auto& n) {
        return ClipSynth(0.9f)
            .Tone(0, 0.9f, N(60), N(55), 0.6f, EWave::Triangle, 0.01f, 0.4f)
            .Tone(0, 0.9f, N(63), N(58), 0.4f, EWave::Triangle, 0.01f, 0.4f)
            .Build(n, 0.6f);
    });
    add("beeBzz", [](auto& n) {
        return ClipSynth(0.4f)
            .Tone(0, 0.4f, 210, 240, 0.6f, EWave::Saw, 0.03f, 0.3f)
            .Tremolo(25, 0.6f)
            .Build(n, 0.45f);
    });
    add("bubble_cannon", [](auto& n) {
        return ClipSynth(0.25f)
            .Noise(0, 0.2f, 0.7f, 3000, 600, 0.002f, 0.05f)
            .Tone(0, 0.15f, 300, 140, 0.6f, EWave::Sine, 0.002f, 0.05f)
            .Build(n, 0.6f);
    });
    add("leaf", [](auto& n) {
        return ClipSynth(0.35f).Noise(0, 0.35f, 0.5f, 1800, 4000, 0.05f, 0.12f).Build(n, 0.4f);
    });
    add("wave", [](auto& n) {
        return ClipSynth(0.7f).Noise(0, 0.7f, 0.7f, 400, 2500, 0.25f, 0.3f).Build(n, 0.5f);
    });
    add("coinsSpend", [](auto& n) {
        return Arpeggio(n, {96, 91, 88}, 0.05f, EWave::Square, 0.45f);
    });
    add("luckySpin", [](auto& n) {
        return ClipSynth(0.05f)
            .Tone(0, 0.04f, 2200, 1800, 0.6f, EWave::Square, 0.0005f, 0.01f)
            .Build(n, 0.4f);
    });
    add("heats", [](auto& n) {
        return ClipSynth(0.45f)
            .Tone(0, 0.15f, 90, 60, 0.9f, EWave::Sine, 0.002f, 0.05f)
            .Tone(0.2f, 0.2f, 90, 60, 0.8f, EWave::Sine, 0.002f, 0.06f)
            .Chord(0, 0.45f, {N(84), N(88)}, 0.25f, EWave::Sine, 0.01f, 0.2f)
            .Build(n, 0.6f);
    });
    add("warningMoves", [](auto& n) {
        return ClipSynth(0.55f)
            .Tone(0, 0.22f, N(76), N(76), 0.6f, EWave::Triangle, 0.005f, 0.1f)
            .Tone(0.27f, 0.22f, N(72), N(72), 0.6f, EWave::Triangle, 0.005f, 0.1f)
            .Build(n, 0.55f);
    });
    add("warningTime", [](auto& n) {
        ClipSynth s(0.6f);
        // Beeps at 0, 0.2 and 0.4 s, the last ending at 0.46 s.
        for (int i = 0; i < 3; ++i)
            s.Tone(0.2f * static_cast<float>(i), 0.06f, 1500, 1500, 0.6f, EWave::Square, 0.001f,
                   0.02f);
        return s.Build(n, 0.5f);
    });
    add("buyBoost", [](auto& n) {
        return Arpeggio(n, {79, 83, 86, 91}, 0.06f, EWave::Square, 0.5f);
    });
    // Clip lists of the sound player.
    add("powerup_click_0", [](auto& n) { return Arpeggio(n, {84, 91}, 0.05f, EWave::Sine); });
    add("powerup_click_1", [](auto& n) { return Arpeggio(n, {86, 93}, 0.05f, EWave::Sine); });
    // Each combo clip is the same three-note figure two semitones higher: combo_0 plays 72, 76, 79
    // and combo_4 plays 80, 84, 87. The makers capture i by value because they run long after this
    // loop has ended.
    for (int i = 0; i < 5; ++i)
        add("combo_" + std::to_string(i), [i](auto& n) {
            return Arpeggio(n, {72 + 2 * i, 76 + 2 * i, 79 + 2 * i}, 0.05f, EWave::Triangle);
        });
    add("swish_0", [](auto& n) { return Swish(n, true); });
    add("swish_1", [](auto& n) { return Swish(n, false); });
    add("readyGo_0", [](auto& n) {
        return ClipSynth(0.3f)
            .Tone(0, 0.3f, N(72), N(72), 0.6f, EWave::Square, 0.01f, 0.15f)
            .Build(n, 0.5f);
    });
    add("readyGo_1", [](auto& n) {
        return ClipSynth(0.5f)
            .Chord(0, 0.5f, {N(79), N(84), N(88)}, 0.7f, EWave::Square, 0.01f, 0.25f)
            .Build(n, 0.55f);
    });
    // Higher variants start higher and rise further: baby_0 goes from 700 to 1100, baby_2 from
    // 1000 to 1500.
    for (int i = 0; i < 3; ++i)
        add("baby_" + std::to_string(i), [i](auto& n) {
            return ClipSynth(0.3f)
                .Tone(0, 0.3f, 700.0f + 150.0f * static_cast<float>(i),
                      1100.0f + 200.0f * static_cast<float>(i), 0.6f, EWave::Sine, 0.01f, 0.12f)
                .Tremolo(12, 0.3f)
                .Build(n, 0.55f);
        });
    // The start rises while the end drops, so the slide flattens out: 300 to 500, then 360 to 460,
    // and character_2 holds 420 throughout.
    for (int i = 0; i < 3; ++i)
        add("character_" + std::to_string(i), [i](auto& n) {
            return ClipSynth(0.35f)
                .Tone(0, 0.35f, 300.0f + 60.0f * static_cast<float>(i),
                      500.0f - 40.0f * static_cast<float>(i), 0.6f, EWave::Triangle, 0.01f, 0.15f)
                .Tremolo(8, 0.3f)
                .Build(n, 0.55f);
        });
    // Clips named by templates (balls, items, field).
    add("ball_launch", [](auto& n) {
        return ClipSynth(0.18f)
            .Noise(0, 0.16f, 0.6f, 1500, 5000, 0.005f, 0.05f)
            .Tone(0, 0.12f, 400, 800, 0.4f, EWave::Sine, 0.003f, 0.04f)
            .Build(n, 0.55f);
    });
    // Pitches 1.0, 1.15 and 1.3; ball_pop_0 uses the same settings as "pops".
    for (int i = 0; i < 3; ++i)
        add("ball_pop_" + std::to_string(i),
            [i](auto& n) { return Pop(n, 1.0f + 0.15f * static_cast<float>(i)); });
    add("ball_touch", [](auto& n) {
        return ClipSynth(0.08f)
            .Tone(0, 0.07f, 1200, 900, 0.5f, EWave::Sine, 0.001f, 0.02f)
            .Build(n, 0.4f);
    });
    add("ball_touch_direct", [](auto& n) {
        return ClipSynth(0.1f)
            .Tone(0, 0.09f, 700, 500, 0.7f, EWave::Triangle, 0.001f, 0.025f)
            .Build(n, 0.5f);
    });
    add("wall_bounce", [](auto& n) {
        return ClipSynth(0.08f)
            .Tone(0, 0.07f, 500, 380, 0.6f, EWave::Sine, 0.001f, 0.02f)
            .Noise(0, 0.02f, 0.3f, 4000, 2000)
            .Build(n, 0.45f);
    });
    add("ball_fall", [](auto& n) {
        return ClipSynth(0.3f)
            .Tone(0, 0.3f, 900, 300, 0.5f, EWave::Sine, 0.005f, 0.12f)
            .Build(n, 0.4f);
    });
    add("hole_score", [](auto& n) { return Arpeggio(n, {84, 88}, 0.05f, EWave::Sine, 0.5f); });
    add("bomb_activate", [](auto& n) { return Boom(n, 0.5f, 90); });
    add("rocket_launch", [](auto& n) {
        return ClipSynth(0.5f)
            .Noise(0, 0.5f, 0.8f, 800, 6000, 0.02f, 0.2f)
            .Tone(0, 0.4f, 200, 900, 0.3f, EWave::Saw, 0.01f, 0.15f)
            .Build(n, 0.6f);
    });
    add("glass_break", [](auto& n) {
        ClipSynth s(0.4f);
        s.Noise(0, 0.3f, 0.6f, 9000, 5000, 0.001f, 0.06f);
        // Five steady tones from 2500 to 4900 enter 0.03 s apart over the noise; the last ends at
        // 0.32 s, inside the 0.4 s clip.
        for (int i = 0; i < 5; ++i)
            s.Tone(0.03f * static_cast<float>(i), 0.2f, 2500.0f + 600.0f * static_cast<float>(i),
                   2500.0f + 600.0f * static_cast<float>(i), 0.25f, EWave::Sine, 0.001f, 0.05f);
        return s.Build(n, 0.55f);
    });
    add("cover_hit", [](auto& n) {
        return ClipSynth(0.15f)
            .Tone(0, 0.12f, 1600, 1400, 0.5f, EWave::Triangle, 0.001f, 0.03f)
            .Noise(0, 0.05f, 0.3f, 7000, 3000)
            .Build(n, 0.5f);
    });
    add("label_collect", [](auto& n) { return Arpeggio(n, {81, 88}, 0.06f, EWave::Sine, 0.55f); });
    add("offspring_land", [](auto& n) {
        return ClipSynth(0.3f)
            .Tone(0, 0.3f, 1500, 400, 0.6f, EWave::Sine, 0.002f, 0.1f)
            .Noise(0, 0.1f, 0.3f, 6000, 1500)
            .Build(n, 0.55f);
    });
    add("creature_bounce", [](auto& n) {
        return ClipSynth(0.2f)
            .Tone(0, 0.2f, 300, 700, 0.6f, EWave::Sine, 0.003f, 0.07f)
            .Build(n, 0.5f);
    });
    // Music loops.
    add("music_menu", [](auto& n) { return Music(n, 67, 100); });
    add("music_map", [](auto& n) { return Music(n, 65, 96); });
    add("music_game", [](auto& n) { return Music(n, 62, 112); });
    return c;
}

}  // namespace

namespace {

// Synthesis is pure and slow: each clip is made at most once per process, by whoever needs it
// first (a lookup or the background worker), and engines made one after another share it.
struct SharedClips {
    // Must stay the first member: members are initialised in declaration order, and the two
    // vectors below take their size from it.
    std::vector<std::pair<std::string, Maker>> catalogue = Catalogue();
    // A once_flag can be neither copied nor moved, so this vector is built at its final size and
    // cannot grow later.
    std::vector<std::once_flag> made = std::vector<std::once_flag>(catalogue.size());
    // A slot holds a default clip until its flag has fired, so read it through SharedClip rather
    // than directly.
    std::vector<hx::AudioClip> clips = std::vector<hx::AudioClip>(catalogue.size());
};

// The static is built on the first call, even if several threads arrive together. That fills the
// catalogue but renders no clip.
SharedClips& Shared() {
    static SharedClips shared;
    return shared;
}

// The first caller for an index renders the clip, and others asking for the same index wait until
// it is done, while different indices can be made in parallel. The slot is not written again, so
// later reads need no lock and the reference stays valid until exit. A maker that throws leaves
// the flag unset, and the next caller tries again. The index is not checked and must be below the
// catalogue size.
const hx::AudioClip& SharedClip(size_t i) {
    SharedClips& s = Shared();
    std::call_once(s.made[i], [&] { s.clips[i] = s.catalogue[i].second(s.catalogue[i].first); });
    return s.clips[i];
}

// Made after the shared clips, so it stops and joins before they are torn down at exit.
class Synthesiser {
public:
    // The worker looks at the flag between clips, so exit waits for at most the clip in progress.
    // Without the join, destroying a joinable thread would terminate the program.
    ~Synthesiser() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void Start() {
        // The lock keeps two callers from both finding no thread and starting one each. A finished
        // thread stays joinable until joined, so later calls return here and the catalogue is
        // walked only once.
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) return;
        thread_ = std::thread([this] {
            // Goes in catalogue order, so the music loops at the end come last. Clips a lookup has
            // already made are passed over at once.
            for (size_t i = 0; i < Shared().clips.size() && !stop_; ++i) SharedClip(i);
        });
    }

private:
    std::mutex mutex_;
    // Atomic because the destructor sets it on one thread while the worker reads it on another.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

// Hands over recipes only, so registering does not itself render anything; each recipe remembers
// its catalogue index.
void RegisterGameSounds(hx::Audio& audio) {
    SharedClips& s = Shared();
    for (size_t i = 0; i < s.catalogue.size(); ++i) {
        // The music loops are seconds long, and the title's is wanted by the first frame.
        const bool loop = s.catalogue[i].first.rfind("music_", 0) == 0;
        // The lambda has no declared return type, so it returns the clip by value: the engine
        // receives a copy and the shared one stays for other engines. Names that begin with
        // "music_" are made in the background, the rest when first looked up.
        audio.AddClipRecipe(
            s.catalogue[i].first, [i] { return SharedClip(i); },
            loop ? hx::EClipMaking::InBackground : hx::EClipMaking::OnLookup);
    }
}

void SynthesiseGameSoundsInBackground() {
    // This bare call fixes the order of destruction. Local statics are destroyed in reverse order
    // of construction, so building the shared clips first means the worker is joined while they
    // still exist.
    Shared();
    static Synthesiser synthesiser;
    synthesiser.Start();
}

// Renders a new clip on each call, on the calling thread, and neither reads nor fills the shared
// slots. Names are matched exactly, including case, and an unknown one gives a default-constructed
// clip.
hx::AudioClip SynthesiseGameSound(const std::string& name) {
    for (auto& [n, make] : Shared().catalogue)
        if (n == name) return make(n);
    return {};
}

// Names come back in catalogue order, which is also the order of registration.
std::vector<std::string> GameSoundNames() {
    std::vector<std::string> names;
    for (auto& [name, make] : Shared().catalogue) names.push_back(name);
    return names;
}

}  // namespace hexpop

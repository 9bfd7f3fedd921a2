#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace hx {

enum class EWave { Sine, Triangle, Square, Saw };

// Builds short sound effects from tones, chords, sweeps and filtered noise, each with an
// attack / decay envelope, mixed into one buffer and normalised.
class ClipSynth {
public:
    explicit ClipSynth(float seconds, int sampleRate = 44100);

    // A tone gliding from f0 to f1 Hz, starting at `at` seconds for `length` seconds.
    ClipSynth& Tone(float at, float length, float f0, float f1, float amplitude,
                    EWave wave = EWave::Sine, float attack = 0.005f, float decay = 0.0f);
    ClipSynth& Chord(float at, float length, const std::vector<float>& freqs, float amplitude,
                     EWave wave = EWave::Sine, float attack = 0.01f, float decay = 0.0f);
    // Noise through a one-pole low-pass (cutoff0 → cutoff1 Hz): pops, whooshes, explosions.
    ClipSynth& Noise(float at, float length, float amplitude, float cutoff0, float cutoff1,
                     float attack = 0.002f, float decay = 0.0f);
    // Amplitude wobble (tremolo) over the whole buffer.
    ClipSynth& Tremolo(float rateHz, float depth);
    // Scales the peak to `peak` and fades the last milliseconds to avoid clicks.
    AudioClip Build(const std::string& name, float peak = 0.8f);

    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Note(int midi);

private:
    float Envelope(float t, float length, float attack, float decay) const;
    int rate_;
    std::vector<float> buf_;
    uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace hx

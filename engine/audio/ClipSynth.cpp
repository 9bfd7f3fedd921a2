/*
 * Synthesises short sounds by adding layers into one float buffer whose length is fixed at
 * construction. Tone and Noise add samples shaped by Envelope, Chord is a set of Tones, and
 * Tremolo scales only what has been mixed so far, so call order matters. Build comes last, since
 * it levels the whole mix and fades its tail; the sum may exceed 1 before that. Any part of a
 * layer past the end of the buffer is dropped.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
constexpr float kTau = 6.28318530718f;
float Wave(EWave w, float phase) {  // phase in cycles
    // Keeps only the fraction of a cycle, so 2.25 reads as 0.25; there Sine gives 1, Triangle 0,
    // Square 0.7 and Saw -0.4.
    float p = phase - std::floor(phase);
    switch (w) {
        case EWave::Sine:
            return std::sin(p * kTau);
        case EWave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case EWave::Square:
            return p < 0.5f ? 0.7f : -0.7f;
        case EWave::Saw:
            return (2.0f * p - 1.0f) * 0.8f;
    }
    return 0;
}
}  // namespace

ClipSynth::ClipSynth(float seconds, int sampleRate)
    : rate_(sampleRate),
      buf_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f) {}

float ClipSynth::Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float ClipSynth::Envelope(float t, float length, float attack, float decay) const {
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // Exponential decay by default (percussive); `decay` > 0 sets its time constant.
    float tau = decay > 0 ? decay : length * 0.35f;
    // Decay starts once the attack is over. With length 0.4 and decay 0, tau is 0.14, so the level
    // is down to about 37% 0.14 s after the attack.
    float d = std::exp(-std::max(0.0f, t - attack) / tau);
    float release = std::min(1.0f, (length - t) / 0.01f);  // never end on a click
    return a * d * std::max(0.0f, release);
}

ClipSynth& ClipSynth::Tone(float at, float length, float f0, float f1, float amp, EWave wave,
                           float attack, float decay) {
    size_t start = static_cast<size_t>(at * static_cast<float>(rate_));
    size_t n = static_cast<size_t>(length * static_cast<float>(rate_));
    double phase = 0;
    for (size_t i = 0; i < n && start + i < buf_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        float f = f0 * std::pow(f1 / f0, t / length);  // exponential glide sounds natural
        // Sums per-sample steps because f changes; multiplying f by t would give the wrong pitch
        // during a glide. From 200 to 800 Hz, f is 400 halfway.
        phase += f / rate_;
        buf_[start + i] +=
            amp * Envelope(t, length, attack, decay) * Wave(wave, static_cast<float>(phase));
    }
    return *this;
}

ClipSynth& ClipSynth::Chord(float at, float length, const std::vector<float>& freqs, float amp,
                            EWave wave, float attack, float decay) {
    // Dividing by the root of the note count stops big chords from growing too loud: four notes
    // get half of amp each. An empty list adds nothing.
    for (float f : freqs)
        Tone(at, length, f, f, amp / std::sqrt(static_cast<float>(freqs.size())), wave, attack,
             decay);
    return *this;
}

ClipSynth& ClipSynth::Noise(float at, float length, float amp, float c0, float c1, float attack,
                            float decay) {
    size_t start = static_cast<size_t>(at * static_cast<float>(rate_));
    size_t n = static_cast<size_t>(length * static_cast<float>(rate_));
    float y = 0;
    for (size_t i = 0; i < n && start + i < buf_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        // The state carries over between calls, so two Noise layers in one synth differ, while a
        // fresh synth repeats the same sequence.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        float white = static_cast<float>(noiseState_ >> 8) / 8388608.0f - 1.0f;
        float cutoff = c0 + (c1 - c0) * (t / length);
        // Low-pass step for this cutoff: 0 at 0 Hz, which leaves y unchanged, and nearing 1 as the
        // cutoff rises.
        float k = 1.0f - std::exp(-kTau * cutoff / static_cast<float>(rate_));
        y += k * (white - y);
        buf_[start + i] += amp * Envelope(t, length, attack, decay) * y * 2.0f;
    }
    return *this;
}

ClipSynth& ClipSynth::Tremolo(float rateHz, float depth) {
    for (size_t i = 0; i < buf_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        // The gain swings between 1 - depth and 1: depth 0.4 gives 0.6 to 1.
        buf_[i] *= 1.0f - depth * 0.5f * (1.0f + std::sin(kTau * rateHz * t));
    }
    return *this;
}

AudioClip ClipSynth::Build(const std::string& name, float peak) {
    float m = 0;
    for (float v : buf_) m = std::max(m, std::fabs(v));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& v : buf_) v *= peak / m;
    // 5 ms of samples, 220 at 44100 Hz, or the whole buffer if that is shorter. The last sample is
    // multiplied by 0.
    size_t fade = std::min(buf_.size(), static_cast<size_t>(rate_ / 200));
    for (size_t i = 0; i < fade; ++i)
        buf_[buf_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    AudioClip c;
    c.name = name;
    c.sampleRate = rate_;
    c.samples = buf_;
    return c;
}

}  // namespace hx

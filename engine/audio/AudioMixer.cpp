/*
 * Stores volumes in decibels by name and turns them into linear gains, with the master volume
 * applied on top of each other parameter.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace hx {

AudioMixer::AudioMixer() {
    Expose("soundVolume");
    Expose("musicVolume");
    Expose("masterVolume");
}

void AudioMixer::Expose(const std::string& name, float db) {
    params_[name] = db;
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = params_.find(name);
    // NaN is refused because it differs from itself and would count as a change on every call.
    if (it == params_.end() || std::isnan(db)) return false;
    if (it->second != db) {
        it->second = db;
        ++changes_;
    }
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    db = it->second;
    return true;
}

float AudioMixer::Gain(const std::string& name) const {
    auto it = params_.find(name);
    float g = it == params_.end() ? 1.0f : DbToGain(it->second);
    // The name test ends the recursion. With both at -20 dB the result is 0.1 × 0.1 = 0.01.
    if (name != "masterVolume") g *= Gain("masterVolume");
    return g;
}

float AudioMixer::DbToGain(float db) {
    // Written as a negation so that NaN also gives silence.
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    // 1e-4 is -80 dB; stopping here also keeps zero and negative gains away from the logarithm.
    if (!(gain > 1e-4f)) return kSilenceDb;
    float db = 20.0f * std::log10(gain);
    return db < kSilenceDb ? kSilenceDb : db;
}

}  // namespace hx

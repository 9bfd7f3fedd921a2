#pragma once

#include <map>
#include <string>

namespace hx {

// Exposed volume parameters in decibels ("soundVolume", "musicVolume"): 0 dB is full volume,
// -80 dB and below is silence. Sources name the parameter that scales them.
class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;

    AudioMixer();
    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(const std::string& name, float db);
    bool GetFloat(const std::string& name, float& db) const;
    void Expose(const std::string& name, float db = 0);
    bool Has(const std::string& name) const { return params_.count(name) != 0; }
    // Linear gain of a parameter; 1 for an unknown name (an unrouted source plays as is).
    float Gain(const std::string& name) const;
    int changeCount() const { return changes_; }

    // 10^(dB/20), with -80 dB and below mapped to 0 and gains above 0 dB allowed.
    static float DbToGain(float db);
    static float GainToDb(float gain);

private:
    std::map<std::string, float> params_;
    int changes_ = 0;
};

}  // namespace hx

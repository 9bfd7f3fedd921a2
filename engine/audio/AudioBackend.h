#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace hx {

// Plays clips on voices: SDL_mixer on a device, or the null backend that only records.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice id (> 0), or 0 when nothing could be played.
    virtual int Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void Advance(float /*seconds*/) {}
    // The clip's samples were replaced (its version bumped): voices playing it start over
    // with the new ones, at the same gain.
    virtual void ClipChanged(const AudioClip& /*clip*/) {}
    virtual const char* name() const = 0;
};

// No device: keeps the same API and remembers what was played (tests read it). Voices end
// after their clip's length of frame time; loops play until stopped.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float gain;
        bool loop;
        int voice;
    };

    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;
    const char* name() const override { return "null"; }

    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    float GainOf(int voice) const;
    int activeVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        int id;
        float remaining;
        bool loop;
        float gain;
    };
    std::vector<Played> played_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
};

}  // namespace hx

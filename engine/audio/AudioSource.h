#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hx {

// Plays clips from an object: one-shots (overlapping allowed) and one clip of its own that
// Play starts (looping for music). Its volume goes through the mixer parameter named by
// `output` ("soundVolume" by default, "musicVolume" for music).
class AudioSource : public Component {
public:
    // Recipe values: "clip" (name), "volume", "mute", "loop", "playOnAwake", "output".
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    void SetClip(const std::string& name);  // unknown names log a warning and clear it

    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void Play();
    void Stop();
    bool isPlaying() const;

    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    std::string output = "soundVolume";

private:
    float Gain() const;
    const AudioClip* clip_ = nullptr;
    std::string clipName_;
    int voice_ = 0;
    float lastGain_ = -1;
};

}  // namespace hx

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace hx {

// The audio subsystem: named clips, the mixer and the backend. Without a device it runs on
// the null backend, which records what was played.
class Audio : public Subsystem {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);
    ~Audio() override;

    // Tries SDL_mixer; when no device opens, one warning and the null backend.
    static std::unique_ptr<AudioBackend> OpenDeviceOrNull();
    static Audio* Current();

    const AudioClip* AddClip(AudioClip clip);  // replaces a clip of the same name
    // A clip made only when it is first looked up: most of a run plays few of its sounds, and
    // synthesising them all would hold up the start. A clip of the same name is replaced.
    void AddClipRecipe(const std::string& name, std::function<AudioClip()> make);
    // The clip of that name, made from its recipe on first use.
    const AudioClip* FindClip(const std::string& name) const;
    // Clips known by name, made or not.
    int clipCount() const;

    AudioMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // The null backend, when that is the one in use (tests read what was played).
    NullAudioBackend* nullBackend() const;
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // A one-shot through the mixer parameter `parameter`; overlapping plays are allowed.
    int PlayOneShot(const AudioClip& clip, float volume, const std::string& parameter);
    int PlayVoice(const AudioClip& clip, float gain, bool loop) {
        return backend_->Play(clip, gain, loop);
    }

    void OnFrameEnd() override;

private:
    const AudioClip* Store(AudioClip clip) const;  // a replaced clip counts its versions on

    // Looking a clip up may make it: lookups stay const for their callers.
    mutable std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    mutable std::map<std::string, std::function<AudioClip()>> recipes_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace hx

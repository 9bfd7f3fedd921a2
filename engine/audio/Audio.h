#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace hx {

// When a recipe's clip is made: on its first lookup, or (a long loop, with background making
// on) on a worker while a short silence of its name plays.
enum class EClipMaking { OnLookup, InBackground };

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
    // A recipe made InBackground, while background making is on, gives at its first lookup a
    // short silence of that name at once; the made samples replace it at a later frame end
    // (the same clip, its version bumped) and voices playing it start it over.
    void AddClipRecipe(const std::string& name, std::function<AudioClip()> make,
                       EClipMaking making = EClipMaking::OnLookup);
    // On in a window, so that a long clip wanted by the first frame does not hold it up; off
    // (headless runs, tests), every recipe is made on its lookup and runs replay alike.
    void SetBackgroundMaking(bool on) { backgroundMaking_ = on; }
    // The clip of that name, made from its recipe on first use.
    const AudioClip* FindClip(const std::string& name) const;
    // Clips still being made on a worker.
    int clipsInTheMaking() const { return static_cast<int>(making_.size()); }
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
    // A clip of that name added or given a new recipe: what a worker still makes is dropped.
    void Forget(const std::string& name);
    void TakeMadeClips();

    struct Recipe {
        std::function<AudioClip()> make;
        EClipMaking making = EClipMaking::OnLookup;
    };
    struct Making {
        std::string name;
        std::future<AudioClip> clip;
    };

    // Looking a clip up may make it: lookups stay const for their callers.
    mutable std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    mutable std::map<std::string, Recipe> recipes_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    bool backgroundMaking_ = false;
    // Destroyed first: their futures wait for the workers before the backend goes.
    mutable std::vector<Making> making_;
    std::vector<std::future<AudioClip>> dropped_;
};

}  // namespace hx

/*
 * Keeps sound clips by name and plays them through a backend. A lookup turns a recipe into a clip,
 * either at once or on a worker while silence stands in. Finished clips are collected at the end
 * of a frame, stored under their name and announced to the backend. A newer clip or recipe for a
 * name wins over work still running for it.
 */
#include "engine/audio/Audio.h"

#include <chrono>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace hx {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Keeps backend_ from being null, so the other methods use it without a check.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

Audio::~Audio() = default;

std::unique_ptr<AudioBackend> Audio::OpenDeviceOrNull() {
    std::string why;
    if (auto sdl = SdlAudioBackend::Open(&why)) return sdl;
    Log::Warning("Audio: no sound device (" + why + "): sounds are not heard");
    return std::make_unique<NullAudioBackend>();
}

Audio* Audio::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<Audio>() : nullptr;
}

const AudioClip* Audio::AddClip(AudioClip clip) {
    // The recipe must go too, as FindClip tries recipes first and would put its clip over this
    // one.
    recipes_.erase(clip.name);
    Forget(clip.name);
    return Store(std::move(clip));
}

void Audio::Forget(const std::string& name) {
    for (auto it = making_.begin(); it != making_.end();) {
        if (it->name == name) {
            // A future from std::async waits for its worker when destroyed, so it is set aside
            // here and not erased on the spot.
            dropped_.push_back(std::move(it->clip));
            it = making_.erase(it);
        } else {
            ++it;
        }
    }
}

const AudioClip* Audio::Store(AudioClip clip) const {
    auto& slot = clips_[clip.name];
    if (slot) {
        // Writing into the existing object keeps pointers already handed out valid; version 3
        // becomes 4 whatever the new clip carries.
        int version = slot->version + 1;
        *slot = std::move(clip);
        slot->version = version;
    } else {
        slot = std::make_unique<AudioClip>(std::move(clip));
    }
    return slot.get();
}

void Audio::AddClipRecipe(const std::string& name, std::function<AudioClip()> make,
                          EClipMaking making) {
    if (!make) return;
    Forget(name);
    recipes_[name] = Recipe{std::move(make), making};
}

const AudioClip* Audio::FindClip(const std::string& name) const {
    if (auto recipe = recipes_.find(name); recipe != recipes_.end()) {
        Recipe r = std::move(recipe->second);
        // Taken out before it runs, so a recipe is used once and a lookup from inside it does not
        // start it again.
        recipes_.erase(recipe);
        if (r.making == EClipMaking::InBackground && backgroundMaking_) {
            making_.push_back({name, std::async(std::launch::async, std::move(r.make))});
            AudioClip silence;
            silence.name = name;
            silence.samples.assign(static_cast<size_t>(silence.sampleRate / 10), 0.0f);
            return Store(std::move(silence));
        }
        AudioClip clip = r.make();
        clip.name = name;
        return Store(std::move(clip));
    }
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

int Audio::clipCount() const {
    size_t n = clips_.size();
    // A recipe may share its name with a stored clip: 3 clips and 2 recipes, one of them for a
    // stored name, count as 4.
    for (const auto& [name, make] : recipes_) n += clips_.count(name) ? 0 : 1;
    return static_cast<int>(n);
}

NullAudioBackend* Audio::nullBackend() const {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

int Audio::PlayOneShot(const AudioClip& clip, float volume, const std::string& parameter) {
    float gain = volume * mixer_.Gain(parameter);
    // Muted: a device starts nothing; the null backend still records the request at gain 0.
    if (gain <= 0 && !nullBackend()) return 0;
    return backend_->Play(clip, gain, false);
}

void Audio::TakeMadeClips() {
    for (auto it = making_.begin(); it != making_.end();) {
        // A zero wait only asks whether the worker is done, so the frame is not held up.
        if (it->clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        AudioClip clip = it->clip.get();
        clip.name = it->name;
        it = making_.erase(it);
        backend_->ClipChanged(*Store(std::move(clip)));
    }
    std::erase_if(dropped_, [](const std::future<AudioClip>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void Audio::OnFrameEnd() {
    if (!making_.empty() || !dropped_.empty()) TakeMadeClips();
    // Unscaled, so the backend's clock goes on while game time is stopped.
    backend_->Advance(Time::unscaledDeltaTime());
}

}  // namespace hx

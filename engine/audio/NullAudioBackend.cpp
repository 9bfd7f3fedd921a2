/*
 * Stands in for a sound device by keeping a list of voices whose remaining time is counted down by
 * Advance, not by a real clock. Play adds a voice and also logs the request in played_, which Stop
 * and Advance leave untouched. A voice that was stopped or ran out is simply no longer in the
 * list, so its id reads as not playing.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace hx {

int NullAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    int id = nextId_++;
    played_.push_back({clip.name, gain, loop, id});
    voices_.push_back({id, clip.length(), loop, gain});
    return id;
}

void NullAudioBackend::Stop(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void NullAudioBackend::SetGain(int voice, float gain) {
    for (auto& v : voices_)
        if (v.id == voice) v.gain = gain;
}

float NullAudioBackend::GainOf(int voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return v.gain;
    // An unknown or finished voice reads as 0, the same as a muted one; IsPlaying tells them
    // apart.
    return 0;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::Advance(float seconds) {
    // Looping voices do not count down, so only Stop removes them. A 0.5 s one-shot is gone after
    // two calls of 0.25.
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= seconds;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.remaining <= 0; }),
                  voices_.end());
}

}  // namespace hx

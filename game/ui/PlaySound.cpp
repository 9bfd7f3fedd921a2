/*
 * Plays a named clip through the shared SoundBase when the object is enabled, at once or after a
 * delay, or on a direct call to Play.
 */
#include "game/ui/PlaySound.h"

#include "engine/core/RecordReader.h"
#include "game/ui/SoundBase.h"

namespace hexpop {

void PlaySound::Configure(const hx::RecordReader& values) {
    values.Field("clip", clip).Field("playOnAwake", playOnAwake).Field("delay", delay);
}

void PlaySound::OnEnable() {
    if (!playOnAwake) return;
    if (delay > 0)
        Invoke([this] { Play(); }, delay);
    else
        Play();
}

void PlaySound::Play() {
    // An empty clip name or a missing SoundBase makes this a silent no-op.
    if (clip.empty()) return;
    if (SoundBase* sound = SoundBase::instance()) sound->PlaySound(clip);
}

}  // namespace hexpop

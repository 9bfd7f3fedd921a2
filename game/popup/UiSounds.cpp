/*
 * Finds a clip by name in the current audio and plays it once under "soundVolume".
 */
#include "game/popup/UiSounds.h"

#include "engine/audio/Audio.h"

namespace hexpop {

void UiSounds::Play(const std::string& clip) {
    hx::Audio* audio = hx::Audio::Current();
    if (!audio) return;
    if (const hx::AudioClip* c = audio->FindClip(clip)) audio->PlayOneShot(*c, 1.0f, "soundVolume");
}

}  // namespace hexpop

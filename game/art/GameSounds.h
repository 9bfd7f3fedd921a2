#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace hx {
class Audio;
}

namespace hexpop {

// Registers every clip the game plays with audio by name (the list is in docs/ART.md); each
// is synthesised when first looked up. Clip lists are registered as name_0, name_1, ...
void RegisterGameSounds(hx::Audio& audio);

// Synthesises the clips not made yet on a worker thread, so that a sound heard for the first
// time in a window does not hold up its frame. Starts once per process.
void SynthesiseGameSoundsInBackground();

// Every clip name RegisterGameSounds registers.
std::vector<std::string> GameSoundNames();

// Synthesises one clip of that list anew, past the process's shared clips (benchmarks of a
// cold start); an empty clip for a name not in it.
hx::AudioClip SynthesiseGameSound(const std::string& name);

}  // namespace hexpop

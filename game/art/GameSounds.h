#pragma once

#include <string>
#include <vector>

namespace hx {
class Audio;
}

namespace hexpop {

// Synthesises every clip the game plays and registers it with audio by name (the list is in
// docs/ART.md). Clip lists are registered as name_0, name_1, ...
void RegisterGameSounds(hx::Audio& audio);

// Every clip name RegisterGameSounds registers.
std::vector<std::string> GameSoundNames();

}  // namespace hexpop

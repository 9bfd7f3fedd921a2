#pragma once

#include <string>

namespace hexpop {

// One-shot clips of the screens by name; a missing clip or no audio plays nothing.
struct UiSounds {
    static void Play(const std::string& clip);
};

}  // namespace hexpop

#pragma once

#include <string>

namespace hx {
class Transform;
}

namespace hexpop {

// The animator of a UI node, driven by name. Without an enabled animator on the node each
// logs "<name> Animator Is Can Not Use" as a warning and does nothing (0 or false).
class AnimatorHelpers {
public:
    // Plays the named state from its start.
    static void PlayAnimatorAnimation(hx::Transform* node, const std::string& name);
    static void PlayAnimatorByTigger(hx::Transform* node, const std::string& name);
    // Seconds of the first clip of the controller with exactly this name; 0 when none.
    static float GetAnimationLength(hx::Transform* node, const std::string& name);
    // Whether the clip playing now has this name.
    static bool CheckAnimatorPlayClipByName(hx::Transform* node, const std::string& name);
};

}  // namespace hexpop

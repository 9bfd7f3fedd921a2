#include "payment/utils/AnimatorHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hexpop {

namespace {
// The node's animator when it can play; otherwise the helper's warning is logged.
hx::Animator* UsableAnimator(hx::Transform* node, const char* helper) {
    hx::Animator* animator = node ? node->GetComponent<hx::Animator>() : nullptr;
    if (animator && animator->enabled()) return animator;
    hx::Log::Warning(std::string(helper) + " Animator Is Can Not Use");
    return nullptr;
}
}  // namespace

void AnimatorHelpers::PlayAnimatorAnimation(hx::Transform* node, const std::string& name) {
    if (auto* animator = UsableAnimator(node, "PlayAnimatorAnimation")) animator->Play(name, 0);
}

void AnimatorHelpers::PlayAnimatorByTigger(hx::Transform* node, const std::string& name) {
    if (auto* animator = UsableAnimator(node, "PlayAnimatorByTigger")) animator->SetTrigger(name);
}

float AnimatorHelpers::GetAnimationLength(hx::Transform* node, const std::string& name) {
    auto* animator = UsableAnimator(node, "GetAnimationLength");
    return animator ? animator->ClipLength(name) : 0;
}

bool AnimatorHelpers::CheckAnimatorPlayClipByName(hx::Transform* node, const std::string& name) {
    auto* animator = UsableAnimator(node, "CheckAnimatorPlayClipByName");
    if (!animator) return false;
    // No state plays without a controller: there is no clip to match then.
    const std::string& clip = animator->currentClipName();
    return !clip.empty() && clip == name;
}

}  // namespace hexpop

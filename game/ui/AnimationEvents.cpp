/*
 * Connects two animator events to the object, so an animation can end by hiding or destroying it.
 */
#include "game/ui/AnimationEvents.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace hexpop {

void AnimationEvents::Awake() {
    auto* animator = GetComponent<hx::Animator>();
    // Without an animator nothing is registered, but both methods can still be called directly.
    if (!animator) return;
    hx::Ref<AnimationEvents> self(this);
    animator->AddEventListener(
        "Hide",
        [self] {
            if (self) self->Hide();
        },
        this);
    animator->AddEventListener(
        "Destroy",
        [self] {
            if (self) self->Destroy();
        },
        this);
}

void AnimationEvents::Hide() {
    gameObject().SetActive(false);
}

void AnimationEvents::Destroy() {
    hx::GameObject::Destroy(&gameObject());
}

}  // namespace hexpop

/*
 * Builds the loading curtain and its two animators. One fades the whole content in and out as the
 * popup shows and hides, the other turns a ring of balls in a loop. The fade sits on the popup's
 * root object and the turning on the ring, so the ring keeps its own pace whichever fade is
 * playing.
 */
#include "game/ui/Loading.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
// Both clips address the node named Content, so that name must match the one BuildLoading gives
// it.
hx::AnimatorController CurtainAnimations() {
    hx::AnimatorState show;
    show.name = Popup::kShowState;
    show.length = 0.25f;
    show.motion = {ui::Track("Content", hx::EAnimatedProperty::Alpha, 0, 1, 0, 0.25f)};
    // The second event falls on the last moment of the clip, when the curtain is fully opaque.
    show.events = {{"ShowAnimationSound", 0}, {"AfterShowAnimation", 0.25f}};
    hx::AnimatorState hide;
    hide.name = Popup::kHideState;
    hide.length = 0.35f;
    hide.motion = {ui::Track("Content", hx::EAnimatedProperty::Alpha, 1, 0, 0, 0.35f)};
    hide.events = {{"AfterHideAnimation", 0}};
    hx::AnimatorController c;
    c.states = {show, hide};
    c.defaultState = show.name;
    return c;
}

// The ring of balls turns for as long as the curtain is up.
hx::AnimatorController SpinAnimation() {
    hx::AnimatorState spin;
    spin.name = "spin";
    spin.length = 1.6f;
    spin.loop = true;
    // A full turn ends where it began, so the loop repeats without a jump.
    spin.motion = {ui::Track("", hx::EAnimatedProperty::Rotation, 0, -360, 0, spin.length)};
    hx::AnimatorController c;
    c.states = {spin};
    return c;
}
}  // namespace

void BuildLoading(hx::GameObject& go) {
    hx::RectTransform* root = ui::PopupRoot(go);
    hx::RectTransform* content = ui::Fill("Content", root);
    content->gameObject().AddComponent<hx::CanvasGroup>();
    hx::UiImage* curtain = ui::Image(ui::Fill("Curtain", content), "bg_menu");
    // Lets the picture stretch to any screen shape, so no strip of the old scene shows beside it.
    curtain->preserveAspect = false;
    // It takes the taps of the scene it covers.
    curtain->raycastTarget = true;

    hx::RectTransform* ring = ui::Node("Spinner", content, {0.5f, 0.5f}, {0, 80}, {300, 300});
    for (int i = 0; i < 6; ++i) {
        // The balls stand 60 degrees apart on a circle of radius 110: ball 1 lands at about (55,
        // 95).
        const float a = static_cast<float>(i) * hx::kPi / 3;
        hx::RectTransform* ball = ui::Node("Ball" + std::to_string(i), ring, {0.5f, 0.5f},
                                           {std::cos(a) * 110, std::sin(a) * 110}, {90, 90});
        ui::Image(ball, "ball_" + std::to_string(i));
    }
    ui::AddAnimator(ring->gameObject(), SpinAnimation());
    ui::FitLabel(ui::Node("Text", content, {0.5f, 0.5f}, {0, -170}, {700, 110}), "Loading...", 72,
                 {1, 0.96f, 0.85f, 1});
    ui::AddAnimator(go, CurtainAnimations());
}

}  // namespace hexpop

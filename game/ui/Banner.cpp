/*
 * Lays out a banner popup, gives it its show and hide animations and times its stay. The show
 * state's closing event calls AfterShowAnimation, which starts a wait that ends in Close. From
 * start to end a banner takes about 1.6 s: 0.45 s in, 0.8 s of stay and 0.35 s out.
 */
#include "game/ui/Banner.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
// The ribbon grows in from the middle with a bounce and leaves upwards, fading.
hx::AnimatorController BannerAnimations() {
    using P = hx::EAnimatedProperty;
    // The tracks name the node they move, so "Content" must match the node made in BuildBanner.
    // The ribbon is opaque after 0.2 s while it still grows, and OutBack carries it past full size
    // before it settles.
    hx::AnimatorState show;
    show.name = Popup::kShowState;
    show.length = 0.45f;
    show.motion = {
        ui::Track("Content", P::Scale, {0.2f, 0.2f, 1}, {1, 1, 1}, 0, 0.45f, hx::EEase::OutBack),
        ui::Track("Content", P::Alpha, {0, 0, 0}, {1, 1, 1}, 0, 0.2f, hx::EEase::Linear)};
    // AfterShowAnimation falls on the state's last moment; a change of length has to move this
    // event too, or the stay starts early or late.
    show.events = {{"ShowAnimationSound", 0}, {"AfterShowAnimation", 0.45f}};
    hx::AnimatorState hide;
    hide.name = Popup::kHideState;
    hide.length = 0.35f;
    hide.motion = {
        ui::Track("Content", P::Position, {0, 0, 0}, {0, 160, 0}, 0, 0.35f, hx::EEase::InQuad),
        ui::Track("Content", P::Alpha, {1, 1, 1}, {0, 0, 0}, 0, 0.35f, hx::EEase::Linear)};
    hide.events = {{"AfterHideAnimation", 0.35f}};
    hx::AnimatorController c;
    c.states = {show, hide};
    c.defaultState = show.name;
    return c;
}
}  // namespace

void BuildBanner(hx::GameObject& go, const std::string& text) {
    hx::RectTransform* root = ui::PopupRoot(go);
    hx::RectTransform* content = ui::Fill("Content", root);
    // The alpha tracks fade this group, and with it the ribbon and its text as one.
    content->gameObject().AddComponent<hx::CanvasGroup>();
    hx::RectTransform* ribbon = ui::Node("Ribbon", content, {0.5f, 0.5f}, {0, 120}, {960, 230});
    ui::Image(ribbon, "panel_header", true);
    ribbon->gameObject().AddComponent<ScaleToFit>()->size = {1020, 230};
    ui::FitLabel(ui::Node("Text", ribbon, {0.5f, 0.5f}, {0, 8}, {880, 170}), text, 110);
    ui::AddAnimator(go, BannerAnimations());
}

void Banner::AfterShowAnimation() {
    // Read before the base call, which may change it; a repeated event must not start a second
    // wait. isClosing is asked afterwards, as the base call may already have led to a close.
    const bool first = !isShown();
    Popup::AfterShowAnimation();
    if (first && !isClosing()) StartCoroutine(StayThenClose());
}

hx::Routine Banner::StayThenClose() {
    // Real time, so a paused or slowed game does not hold the banner on screen.
    co_await hx::WaitForSecondsRealtime(kStaySeconds);
    Close();
}

}  // namespace hexpop

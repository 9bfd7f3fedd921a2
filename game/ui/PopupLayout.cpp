/*
 * Builds the common skeleton of a popup window in code: a stretched root, a "Content" child with a
 * CanvasGroup, a panel with its ribbon and optional close button inside that, and an animator on
 * the root. BuildWindow ties these pieces together and hands back pointers to the parts a popup
 * fills further. The clips find what they move by the child path "Content", so the node's name and
 * the argument of WindowAnimations must agree. The clips report back to the popup through events
 * given by name.
 */
#include "game/ui/PopupLayout.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/Popup.h"
#include "game/ui/CustomButton.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/UiBuilder.h"

namespace hexpop::ui {

hx::AnimatorTrack Track(const std::string& target, hx::EAnimatedProperty property, hx::Vec3 from,
                        hx::Vec3 to, float start, float end, hx::EEase ease) {
    hx::AnimatorTrack t;
    t.target = target;
    t.property = property;
    t.hasFrom = true;
    t.from = from;
    t.to = to;
    t.start = start;
    t.end = end;
    t.ease = ease;
    return t;
}

// Spreads one number over x, y and z, so 0.6 becomes {0.6, 0.6, 0.6}, and leaves the rest to the
// vector overload.
hx::AnimatorTrack Track(const std::string& target, hx::EAnimatedProperty property, float from,
                        float to, float start, float end, hx::EEase ease) {
    return Track(target, property, hx::Vec3{from, from, from}, hx::Vec3{to, to, to}, start, end,
                 ease);
}

hx::RectTransform* PopupRoot(hx::GameObject& go) {
    // The cast succeeds only for an object created with a RectTransform, which is what the popup
    // templates ask for.
    auto* rt = dynamic_cast<hx::RectTransform*>(&go.transform());
    if (!rt) return nullptr;
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot(kCentre);
    // With the anchors at opposite corners the size delta counts relative to the parent's size, so
    // zero means exactly as large as the parent.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

hx::Text* FitLabel(hx::RectTransform* node, const std::string& text, int size, hx::Color color,
                   bool wrap) {
    hx::Text* t = Label(node, text, size, color, wrap);
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    // A third of the size, but not below 8: size 72 gives 24, while size 20 would give 6 and is
    // raised to 8.
    t->resizeTextMinSize = std::max(8, size / 3);
    return t;
}

hx::RectTransform* Inset(const std::string& name, hx::RectTransform* parent, hx::Vec2 offset,
                         hx::Vec2 size) {
    hx::RectTransform* box = Node(name, parent, kCentre, offset, size);
    Image(box, "panel_dark", true)->SetColor({1, 1, 1, 0.92f});
    return box;
}

CustomButton* Button(hx::RectTransform* node, const std::string& sprite, const std::string& caption,
                     int fontSize) {
    // rfind from position 0 is a prefix test: "button_green" yields true, "icon_close" false.
    hx::UiImage* plate = Image(node, sprite, sprite.rfind("button_", 0) == 0);
    plate->raycastTarget = true;
    auto* button = node->gameObject().AddComponent<CustomButton>();
    button->SetTargetGraphic(plate);
    if (!caption.empty()) {
        // The caption's box is derived from the node's size at this moment, so the node needs its
        // final size before the call: a 420 × 170 plate gives a box of 370 × 130.
        const hx::Vec2 size = node->sizeDelta();
        // The glossy plate's face sits a little above its shadow.
        hx::RectTransform* text =
            Node("Caption", node, kCentre, {0, 6}, {size.x - 50, size.y - 40});
        Shadowed(FitLabel(text, caption, fontSize));
    }
    return button;
}

Window BuildWindow(hx::GameObject& go, Popup& popup, const std::string& title, hx::Vec2 panelSize,
                   bool withClose) {
    Window w;
    hx::RectTransform* root = PopupRoot(go);
    w.content = Fill("Content", root);
    w.content->gameObject().AddComponent<hx::CanvasGroup>();
    w.panel = Node("Panel", w.content, kCentre, {0, -30}, panelSize);
    Image(w.panel, "panel", true);
    // Whole on any window: the ribbon and the close button stick out of the panel, and the
    // currency panel some popups put at the top needs its room.
    auto* fit = w.panel->gameObject().AddComponent<ScaleToFit>();
    // An 860 × 900 panel asks for 1000 × 1360 here and gets a reachUp of 540: half its height plus
    // half of the 180 high ribbon.
    fit->size = {panelSize.x + 140, panelSize.y + 460};
    // The ribbon overlaps the panel's top edge by half its height; a currency panel, when the
    // popup has one, sets the band to stay below.
    fit->reachUp = panelSize.y / 2 + 90;
    // The ribbon overlaps the panel's top edge.
    hx::RectTransform* header =
        Node("Header", w.panel, {0.5f, 1}, {0, 0}, {std::min(panelSize.x - 60, 820.0f), 180});
    Image(header, "panel_header", true);
    // The title's box is 80 narrower than the ribbon, whose width is capped at 820: a panel 860
    // wide has a ribbon of 800 and a title box of 720.
    w.title = Shadowed(FitLabel(
        Node("Title", header, kCentre, {0, 6}, {header->sizeDelta().x - 80, 140}), title, 80));
    // Without the round button closeButton is left alone, and the caller can put another button
    // there, as RewardPopup does with "Collect".
    if (withClose) {
        hx::RectTransform* close = Node("Close", w.panel, {1, 1}, {-30, -30}, {140, 140});
        w.close = Button(close, "icon_close");
        popup.closeButton = w.close;
    }
    AddAnimator(go, WindowAnimations());
    return w;
}

hx::AnimatorController WindowAnimations(const std::string& content) {
    using P = hx::EAnimatedProperty;
    hx::AnimatorController c;
    hx::AnimatorState show;
    show.name = Popup::kShowState;
    show.length = 0.35f;
    // OutBack carries the scale past 1 before it settles, while the fade is over at 0.15 s, so the
    // content is opaque well before AfterShowAnimation fires at 0.35 s.
    show.motion = {Track(content, P::Scale, 0.6f, 1, 0, 0.35f, hx::EEase::OutBack),
                   Track(content, P::Alpha, 0, 1, 0, 0.15f, hx::EEase::Linear)};
    show.events = {{"ShowAnimationSound", 0}, {"AfterShowAnimation", 0.35f}};
    hx::AnimatorState hide;
    hide.name = Popup::kHideState;
    hide.length = 0.3f;
    // InBack swells the content slightly before shrinking it, and the fade waits until 0.1 s; both
    // tracks end at 0.3 s together with the event.
    hide.motion = {Track(content, P::Scale, 1, 0.7f, 0, 0.3f, hx::EEase::InBack),
                   Track(content, P::Alpha, 1, 0, 0.1f, 0.3f, hx::EEase::Linear)};
    hide.events = {{"AfterHideAnimation", 0.3f}};
    c.states = {show, hide};
    c.defaultState = show.name;
    return c;
}

hx::Animator* AddAnimator(hx::GameObject& go, hx::AnimatorController controller) {
    auto* animator = go.AddComponent<hx::Animator>();
    // Unscaled time lets the clips, and the events that drive the popup, run even when the game's
    // time scale is 0.
    animator->SetUpdateMode(hx::EAnimatorUpdateMode::UnscaledTime);
    animator->SetController(std::move(controller));
    return animator;
}

}  // namespace hexpop::ui

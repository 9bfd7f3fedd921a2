#pragma once

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace hx {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace hx

namespace hexpop {

class CustomButton;
class Popup;

// How the popup templates are laid out, so that every window of the game looks alike. A
// popup's root fills the popup canvas (1080 × 1920 reference units); its "Content" child
// holds everything the show and hide animations move.
namespace ui {

// The anchor at a rectangle's centre, and the brown ink of the windows' texts.
inline constexpr hx::Vec2 kCentre{0.5f, 0.5f};
inline constexpr hx::Color kInk{0.36f, 0.22f, 0.14f, 1};

// The popup's root rectangle, stretched over the canvas.
hx::RectTransform* PopupRoot(hx::GameObject& go);

// The parts of a window: the content the animations move, the panel with its title ribbon,
// and the round close button at the panel's upper right corner.
struct Window {
    hx::RectTransform* content = nullptr;
    hx::RectTransform* panel = nullptr;
    hx::Text* title = nullptr;
    CustomButton* close = nullptr;
};

// A window of panelSize centred a little above the middle, with the standard animator; the
// close button becomes the popup's closeButton (none when withClose is false).
Window BuildWindow(hx::GameObject& go, Popup& popup, const std::string& title, hx::Vec2 panelSize,
                   bool withClose = true);

// A dark inset on a window's light panel, for texts in light colours.
hx::RectTransform* Inset(const std::string& name, hx::RectTransform* parent, hx::Vec2 offset,
                         hx::Vec2 size);

// A game button: a glossy plate of the sprite ("button_green" …) with a caption that fits
// its plate.
CustomButton* Button(hx::RectTransform* node, const std::string& sprite,
                     const std::string& caption = "", int fontSize = 72);

// A text that shrinks to fit its rectangle (down to a third of its size) instead of running
// past it.
hx::Text* FitLabel(hx::RectTransform* node, const std::string& text, int size,
                   hx::Color color = hx::Color::White(), bool wrap = false);

// A clip's track: property of target (a child path; "" for the animated object itself) from
// one value to another between start and end seconds of the state. A number is the same on
// every axis (a uniform scale, an alpha).
hx::AnimatorTrack Track(const std::string& target, hx::EAnimatedProperty property, hx::Vec3 from,
                        hx::Vec3 to, float start, float end, hx::EEase ease = hx::EEase::Linear);
hx::AnimatorTrack Track(const std::string& target, hx::EAnimatedProperty property, float from,
                        float to, float start, float end, hx::EEase ease = hx::EEase::Linear);

// The show and hide clips of a window: "popup_show" pops the content in with an overshoot
// (the first swish at its start, AfterShowAnimation at its end), "popup_hide" shrinks and
// fades it away (AfterHideAnimation at its end). On real time.
hx::AnimatorController WindowAnimations(const std::string& content = "Content");
// An animator on real time with these clips on an object (a popup's root, a spinner).
hx::Animator* AddAnimator(hx::GameObject& go, hx::AnimatorController controller);

}  // namespace ui
}  // namespace hexpop

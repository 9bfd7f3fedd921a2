#pragma once

#include <string>

#include "engine/core/Math.h"

namespace hx {
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace hx

// Small helpers the screens build their widgets with, so every screen lays out alike.
namespace hexpop::ui {

// A centred-pivot rectangle anchored at one point of its parent.
hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 anchor,
                        hx::Vec2 offset, hx::Vec2 size);

// A rectangle that fills its parent.
hx::RectTransform* Fill(const std::string& name, hx::Transform* parent);

// A picture that takes no taps; a sliced one stretches to its rectangle, any other keeps
// the sprite's proportions.
hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite, bool sliced = false);

// A bold centred text that takes no taps; it runs past its rectangle unless wrap is set.
hx::Text* Label(hx::RectTransform* node, const std::string& text, int size,
                hx::Color color = hx::Color::White(), bool wrap = false);

// Gives a text a soft dark drop shadow in proportion to its size (light texts on colour).
hx::Text* Shadowed(hx::Text* text, hx::Color shadow = {0.12f, 0.04f, 0.12f, 0.6f});

// The button tap sound.
void PlayClick();

}  // namespace hexpop::ui

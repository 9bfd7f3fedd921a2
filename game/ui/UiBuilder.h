#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectNodes.h"

namespace hx {
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace hx

// Small helpers the screens build their widgets with, so every screen lays out alike.
namespace hexpop::ui {

// A centred-pivot rectangle anchored at one point of its parent.
inline hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 anchor,
                               hx::Vec2 offset, hx::Vec2 size) {
    return hx::CreateAnchoredRect(name, parent, anchor, offset, size);
}

// A rectangle that fills its parent.
inline hx::RectTransform* Fill(const std::string& name, hx::Transform* parent) {
    return hx::CreateFillingRect(name, parent);
}

// A picture that takes no taps; a sliced one stretches to its rectangle, any other keeps
// the sprite's proportions.
hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite, bool sliced = false);

// A bold centred text that takes no taps; it runs past its rectangle unless wrap is set.
hx::Text* Label(hx::RectTransform* node, const std::string& text, int size,
                hx::Color color = hx::Color::White(), bool wrap = false);

// Gives a text a soft dark drop shadow in proportion to its size (light texts on colour).
hx::Text* Shadowed(hx::Text* text, hx::Color shadow = {0.12f, 0.04f, 0.12f, 0.6f});

// A root canvas scaled to the screen (halfway between matching its width and its height,
// so a resized window keeps the portrait layout on screen), named name.
hx::GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);

// A bold centred label over a soft drop shadow (a copy of the text without its colours).
hx::Text* ShadowLabel(hx::RectTransform* node, const std::string& text, int size, hx::Color color);
// Changes a label made by ShadowLabel, its shadow included.
void SetShadowLabelText(hx::Text* label, const std::string& text);

// A coin or heart counter: a dark pill with the icon at its left end and the amount.
hx::Text* Counter(const std::string& name, hx::Transform* parent, const std::string& icon,
                  hx::Vec2 anchor, hx::Vec2 offset);
// The coins and lives of the player as text ("" while the game manager is absent).
std::string CoinsText();
std::string LivesText();

// The button tap sound.
void PlayClick();

}  // namespace hexpop::ui

#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectNodes.h"

namespace hx {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace hx

// The pieces the payment windows are built from, so they look alike and like the game (they
// name its sprites: "panel", "panel_header", "button_green", ...).
namespace hexpop::widgets {

// The sorting layer of the payment windows: the layer of the game's popup canvas, at higher
// orders, so a window opened from a popup (the coin shop) lies over it.
inline constexpr const char* kWindowLayer = "UI";

// A window root: a screen-filling overlay canvas drawn above the game's popups at this
// sorting order, with a dimmed backdrop that takes every tap meant for what lies below.
hx::GameObject* WindowRoot(const std::string& name, int sortingOrder);
// A centred-pivot rectangle anchored at one point of its parent.
inline hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 anchor,
                               hx::Vec2 offset, hx::Vec2 size) {
    return hx::CreateAnchoredRect(name, parent, anchor, offset, size);
}
// A rectangle filling its parent (less a margin on every side).
inline hx::RectTransform* Fill(const std::string& name, hx::Transform* parent, float margin = 0) {
    return hx::CreateFillingRect(name, parent, margin);
}
hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite, bool sliced = true);
hx::Text* Label(hx::RectTransform* node, const std::string& text, int size, hx::Color color,
                bool bold = true, bool wrap = false);
// A sprite button with a centred caption in a child "Text".
hx::Button* CaptionButton(hx::RectTransform* node, const std::string& sprite,
                          const std::string& caption, int size);
// A text entry on node: a light box with the children "Text" and "Placeholder".
hx::InputField* Entry(hx::RectTransform* node, const std::string& placeholder, int size);
// A popup panel with its red header ribbon and title, and a close button ("OnClose" unless
// named otherwise) at its top-right corner.
hx::RectTransform* Panel(const std::string& name, hx::Transform* parent, hx::Vec2 size,
                         const std::string& title, const std::string& closeName = "OnClose");

inline constexpr hx::Color kInk{0.36f, 0.22f, 0.14f, 1};
inline constexpr hx::Color kSoftInk{0.55f, 0.42f, 0.32f, 1};
inline constexpr hx::Color kWrong{0.86f, 0.2f, 0.16f, 1};
inline constexpr hx::Color kRight{0.2f, 0.62f, 0.2f, 1};

}  // namespace hexpop::widgets

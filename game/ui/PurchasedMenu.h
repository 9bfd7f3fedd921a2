#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class GameObject;
class RectTransform;
class Text;
}  // namespace hx

namespace hexpop {

// The notice of a boost received: its picture and "You got … boost".
class PurchasedMenu : public Popup {
public:
    hx::Ref<hx::RectTransform> icon;
    hx::Ref<hx::Text> text;

    static void Build(hx::GameObject& go, PurchasedMenu& menu);
    // image: the template of the boost's picture; boostName as the player reads it.
    void SetIconSprite(const std::string& image, const std::string& boostName);
};

}  // namespace hexpop

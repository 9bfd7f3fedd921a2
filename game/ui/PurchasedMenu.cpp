/*
 * Builds a window with an empty icon holder, an empty text and an OK button; SetIconSprite fills
 * the first two later, once the boost is known.
 */
#include "game/ui/PurchasedMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BoostShop.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

void PurchasedMenu::Build(hx::GameObject& go, PurchasedMenu& menu) {
    ui::Window w = ui::BuildWindow(go, menu, "Purchased", {860, 900});
    hx::RectTransform* panel = w.panel;
    hx::RectTransform* slot = ui::Inset("Picture", panel, {0, 170}, {300, 300});
    menu.icon = ui::Node("Icon", slot, {0.5f, 0.5f}, {0, 0}, {240, 240});
    menu.text = ui::FitLabel(ui::Node("Text", panel, {0.5f, 0.5f}, {0, -110}, {740, 120}), "", 64,
                             {0.36f, 0.22f, 0.14f, 1}, true);
    // The listener holds a Ref and tests it, so a tap that comes after the menu is gone does
    // nothing.
    ui::Button(ui::Node("Ok", panel, {0.5f, 0}, {0, 170}, {420, 170}), "button_green", "OK", 84)
        ->onClick.AddListener([ref = hx::Ref<PurchasedMenu>(&menu)] {
            if (ref) ref->Close();
        });
}

void PurchasedMenu::SetIconSprite(const std::string& image, const std::string& boostName) {
    // Picture and text are filled independently, so one may be missing. A boostName of "Bomb"
    // reads "You got Bomb boost".
    if (hx::RectTransform* holder = icon.Get()) BuildBoostIcon(holder, image, boostName);
    if (hx::Text* t = text.Get()) t->SetText("You got " + boostName + " boost");
}

}  // namespace hexpop

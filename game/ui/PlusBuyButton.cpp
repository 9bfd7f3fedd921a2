/*
 * Keeps a child text's colour in step with the button's state by recolouring it inside the
 * IsInteractable query itself.
 */
#include "game/ui/PlusBuyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace hexpop {

void PlusBuyButton::OnEnable() {
    // Looked up before the base call, so a query made during it can already colour the icon.
    if (!plusIcon) plusIcon = GetComponentInChildren<hx::Text>(true);
    CustomButton::OnEnable();
}

bool PlusBuyButton::IsInteractable() const {
    const bool answer = CustomButton::IsInteractable();
    if (hx::Text* icon = plusIcon.Get())
        icon->SetColor(answer ? kInteractableColor : kDisabledColor);
    return answer;
}

}  // namespace hexpop

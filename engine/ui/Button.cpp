/*
 * Runs onClick for a tap or a Click() call, if the button may react.
 */
#include "engine/ui/Button.h"

namespace hx {

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace hx

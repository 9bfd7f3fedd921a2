/*
 * Both buttons store their answer in result before calling Close, so the answer is already set
 * when the popup starts to close.
 */
#include "game/ui/Confirmation.h"

#include "engine/ui/Button.h"

namespace hexpop {

void Confirmation::OnEnable() {
    Popup::OnEnable();
    Bind(yesButton, yesKey_, &Confirmation::Yes);
    Bind(closeButton, closeKey_, &Confirmation::No);
}

void Confirmation::Yes() {
    result = EPopupResult::Yes;
    Close();
}

void Confirmation::No() {
    result = EPopupResult::No;
    Close();
}

void Confirmation::DeclareFields(hx::PressFields& fields) {
    fields.Class("Confirmation").Field("yesButton", yesButton);
}

}  // namespace hexpop

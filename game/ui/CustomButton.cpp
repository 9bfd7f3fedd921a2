/*
 * A click locks the button through isClicked, and the cooldown coroutine or the next OnEnable
 * unlocks it.
 */
#include "game/ui/CustomButton.h"

#include "engine/core/RecordReader.h"
#include "engine/time/Time.h"
#include "game/popup/UiSounds.h"

namespace hexpop {

void CustomButton::Configure(const hx::RecordReader& values) {
    hx::Button::Configure(values);
    values.Field("cooldownTime", cooldownTime);
}

void CustomButton::Awake() {
    hx::Button::Awake();
    transition = ETransition::None;
}

void CustomButton::OnEnable() {
    hx::Button::OnEnable();
    isClicked = false;
}

void CustomButton::Click() {
    if (!IsActive() || !IsInteractable() || isClicked) return;
    // Locked before the listeners run, so a click raised from inside one is ignored.
    isClicked = true;
    onClick.Invoke();
    UiSounds::Play("click");
    // A listener may have deactivated the button; OnEnable then clears the lock.
    if (isActiveAndEnabled()) StartCoroutine(Cooldown());
}

hx::Routine CustomButton::Cooldown() {
    co_await hx::WaitForSecondsRealtime(cooldownTime);
    isClicked = false;
}

}  // namespace hexpop

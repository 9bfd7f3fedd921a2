/*
 * Runs the base button's setup, then hides the button's own object.
 */
#include "game/ui/RewardedButton.h"

#include "engine/core/GameObject.h"

namespace hexpop {

void RewardedButton::Awake() {
    CustomButton::Awake();
    gameObject().SetActive(false);
}

}  // namespace hexpop

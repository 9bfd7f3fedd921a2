/*
 * Keeps a button in step with the life count and opens the life shop from it. While enabled it
 * listens to the life resource, whose updates pass through UpdateButton.
 */
#include "game/ui/LifeTimerHandler.h"

#include "engine/ui/Button.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameManager.h"

namespace hexpop {

void LifeTimerHandler::OnEnable() {
    if (hx::Button* button = buyLifeButton.Get()) {
        // Dropping the earlier listener first keeps one tap from calling BuyLife twice after the
        // object is enabled again.
        button->onClick.RemoveListener(clickListener_);
        hx::Ref<LifeTimerHandler> self(this);
        clickListener_ = button->onClick.AddListener([self] {
            if (self) self->BuyLife();
        });
    }
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    gameSettingsMaxLife = gm->GameSettings().MaxLife;
    life_ = gm->life;
    if (!life_) return;
    life_->OnResourceUpdate.Subscribe(this, &LifeTimerHandler::UpdateButton);
    // Sets the button's state at once, without waiting for the next change in lives.
    UpdateButton(life_->Resource);
}

void LifeTimerHandler::OnDisable() {
    if (life_) life_->OnResourceUpdate.Unsubscribe(this, &LifeTimerHandler::UpdateButton);
    // The click listener stays on the button, but with life_ empty BuyLife does nothing.
    life_.reset();
}

void LifeTimerHandler::UpdateButton(int lives) {
    if (hx::Button* button = buyLifeButton.Get())
        button->SetInteractable(lives < gameSettingsMaxLife);
}

void LifeTimerHandler::BuyLife() {
    if (!life_ || life_->Resource >= gameSettingsMaxLife) return;
    if (MenuManager* menus = MenuManager::instance()) menus->ShowPopup<LifeShop>();
}

void LifeTimerHandler::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("LifeTimerHandler").Field("buyLifeButton", buyLifeButton);
}

}  // namespace hexpop

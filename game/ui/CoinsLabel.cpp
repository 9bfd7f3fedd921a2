#include "game/ui/CoinsLabel.h"

#include "engine/ui/Button.h"
#include "game/popup/MenuManager.h"
#include "game/system/ResourceStore.h"

namespace hexpop {

void CoinsLabel::OnEnable() {
    auto coins = ResourceStore::Get().Coins();
    UpdateLabel(coins->Resource);
    coins->OnResourceUpdate.Subscribe(this, &CoinsLabel::UpdateLabel);
    // On the coin shop's own panel the plus would only open the same shop over it again.
    if (buyButton)
        if (auto* menus = MenuManager::instance()) {
            const Popup* top = menus->Top();
            buyButton->gameObject().SetActive(!top || top->popupName != PopupType<CoinsShop>::name);
        }
    // The binding stays while the label is hidden: made once.
    if (buyButton && buyListener_ < 0) {
        hx::Ref<CoinsLabel> self(this);
        buyListener_ = buyButton->onClick.AddListener([self] {
            if (self) self->Buy();
        });
    }
}

void CoinsLabel::OnDisable() {
    ResourceStore::Get().Coins()->OnResourceUpdate.Unsubscribe(this, &CoinsLabel::UpdateLabel);
}

void CoinsLabel::UpdateLabel(int count) {
    SetText(std::to_string(count));
}

void CoinsLabel::Buy() {
    if (auto* menus = MenuManager::instance()) menus->ShowPopup<CoinsShop>();
}

void CoinsLabel::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("CoinsLabel").Field("buyButton", buyButton);
}

}  // namespace hexpop

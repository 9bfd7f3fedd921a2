/*
 * Shows a package's price and, when its button is pressed, hands the package's settings to the
 * shop.
 */
#include "game/ui/ItemPurchase.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinsShop.h"

namespace hexpop {

void ItemPurchase::OnEnable() {
    // A negative key means no listener has been added yet. Enabling the tile again therefore adds
    // no second one, and one press buys once.
    if (hx::Button* button = BuyItemButton.Get(); button && buyKey_ < 0) {
        hx::Ref<ItemPurchase> self(this);
        buyKey_ = button->onClick.AddListener([self] {
            if (self) self->BuyCoins();
        });
    }
    ShowPrice();
}

std::string ItemPurchase::PriceText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point ends the loop above, so zeros before it survive: 4.50 becomes 4.5 and 10.00
    // becomes 10, not 1.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void ItemPurchase::ShowPrice() {
    // A free or near-free package keeps the template's text.
    if (settingsShopItem.price > 0.01)
        if (hx::Text* t = price.Get()) t->SetText(PriceText(settingsShopItem.price));
}

void ItemPurchase::BuyCoins() {
    if (CoinsShop* s = shop.Get()) s->BuyCoins(settingsShopItem);
}

void ItemPurchase::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("ItemPurchase").Field("BuyItemButton", BuyItemButton);
}

}  // namespace hexpop

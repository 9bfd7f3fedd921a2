#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "game/system/ShopSettings.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

class CoinsShop;

// One coin package tile of the coin shop: its coins, its money price and the buy button.
class ItemPurchase : public hx::Component, public hx::IPressFields {
public:
    hx::Ref<hx::Button> BuyItemButton;
    hx::Ref<hx::Text> price;
    hx::Ref<hx::Text> count;
    hx::Ref<hx::Text> discountPercent;
    ShopItemEditor settingsShopItem;
    hx::Ref<CoinsShop> shop;

    void OnEnable() override;
    void BuyCoins();
    // The price as a player reads it: no fixed number of decimals (4.99, 5).
    static std::string PriceText(double price);
    void ShowPrice();

    void DeclarePressFields(hx::PressFields& fields) override;

private:
    int buyKey_ = -1;
};

}  // namespace hexpop

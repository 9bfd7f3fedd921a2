#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/system/ShopSettings.h"
#include "game/ui/PopupWithCurrencyLabel.h"
#include "payment/Commodity.h"

namespace hx {
class GameObject;
class Text;
}  // namespace hx

namespace hexpop {

class ItemPurchase;

// The coin shop: one tile per coin package of the shop settings. Choosing one hands its
// package record to the deposit window; a completed charge flies the coins in and closes
// the shop. Where no deposit window is installed the shop says that buying is not
// available, and nothing else happens.
class CoinsShop : public PopupWithCurrencyLabel {
public:
    static constexpr const char* kNotAvailable = "Buying coins is not available right now.";

    std::vector<hx::Ref<ItemPurchase>> packs;
    ShopSettings shopSettings;
    hx::Ref<hx::Text> statusText;

    // Where packages go to be paid for (the deposit window's Show); unset, buying is not
    // available. Per engine.
    static std::function<void(const Commodity&)>& DepositWindow();

    static void Build(hx::GameObject& go, CoinsShop& shop);

    void OnEnable() override;
    void OnDisable() override;

    // The store purchase service of the platform; it does nothing in this game.
    void BuyCoins(const std::string& productId);
    void BuyCoins(const ShopItemEditor& item);
    void PurchaseSucceded(int coins);
    static Commodity PackageOf(const ShopItemEditor& item);

protected:
    void DeclareFields(hx::PressFields& fields) override;
};

}  // namespace hexpop

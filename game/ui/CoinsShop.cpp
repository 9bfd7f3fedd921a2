/*
 * Builds and runs the shop of coin packages. Build makes the tiles, and OnEnable fills them from
 * the shop settings and starts listening for finished purchases. Buying a package hands it to the
 * deposit window, which is plugged in from outside; nothing is credited here. When the success
 * event arrives with a coin count, the matching tile is the starting point of the coin animation,
 * and the shop closes after it.
 */
#include "game/ui/CoinsShop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/system/GameManager.h"
#include "game/system/IAPManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/ItemPurchase.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/TopPanel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;
// Tiles built, not packages on sale: OnEnable hides those the settings have no package for.
constexpr int kTiles = 5;
struct Hook {
    std::function<void(const Commodity&)> show;
};
}  // namespace

// Returned by reference, so the same call serves to plug the window in and to use it. An empty
// function means there is no window to pay in.
std::function<void(const Commodity&)>& CoinsShop::DepositWindow() {
    return hx::Service<Hook>().show;
}

void CoinsShop::Build(hx::GameObject& go, CoinsShop& shop) {
    ui::Window w = ui::BuildWindow(go, shop, "Coins", {940, 1400});
    hx::RectTransform* panel = w.panel;
    for (int i = 0; i < kTiles; ++i) {
        // Rows 180 high at steps of 205 leave gaps of 25; the five centres run from 470 down to
        // -350.
        const float y = 470.0f - static_cast<float>(i) * 205;
        hx::RectTransform* row =
            ui::Inset("Pack " + std::to_string(i + 1), panel, {0, y}, {820, 180});
        auto* tile = row->gameObject().AddComponent<ItemPurchase>();
        tile->shop = &shop;
        ui::Image(ui::Node("Coin", row, {0, 0.5f}, {90, 0}, {120, 120}), "coin");
        tile->count = ui::FitLabel(ui::Node("Count", row, {0, 0.5f}, {290, 0}, {250, 110}), "", 72,
                                   {1, 0.86f, 0.3f, 1});
        tile->discountPercent =
            ui::FitLabel(ui::Node("Discount", row, kCentre, {40, 0}, {120, 80}), "", 44);
        hx::RectTransform* buy = ui::Node("Buy", row, {1, 0.5f}, {-150, 0}, {260, 140});
        tile->BuyItemButton = ui::Button(buy, "button_green");
        tile->price = ui::FitLabel(ui::Node("Price", buy, kCentre, {0, 6}, {230, 110}), "Free", 64);
        shop.packs.emplace_back(tile);
    }
    shop.statusText =
        ui::FitLabel(ui::Node("Status", panel, {0.5f, 0}, {0, 95}, {800, 90}), "", 48, kInk, true);
}

void CoinsShop::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    // Without a record the settings already held stay in use.
    if (auto record = hx::Engine::Current().records().Load<ShopSettings>(ShopSettings::kPath))
        shopSettings = *record;
    // Too few packages is reported but not fatal: with three packages for five tiles, the last two
    // are hidden below. Packages beyond the tiles are simply not shown.
    if (shopSettings.shopItems.size() < packs.size())
        hx::Log::Error("ShopSettings has " + std::to_string(shopSettings.shopItems.size()) +
                       " packages for " + std::to_string(packs.size()) + " tiles");
    for (size_t i = 0; i < packs.size(); ++i) {
        ItemPurchase* tile = packs[i].Get();
        if (!tile) continue;
        const bool has = i < shopSettings.shopItems.size();
        tile->gameObject().SetActive(has);
        if (!has) continue;
        tile->settingsShopItem = shopSettings.shopItems[i];
        tile->shop = this;
        if (hx::Text* t = tile->count.Get())
            t->SetText(std::to_string(tile->settingsShopItem.coins));
        tile->ShowPrice();
    }
    // Subscribed only while the shop is enabled; OnDisable undoes it, so a purchase finished with
    // the shop away starts no animation here.
    if (auto* gm = GameManager::instance())
        gm->purchaseSucceded.Subscribe(this, &CoinsShop::PurchaseSucceded);
}

void CoinsShop::OnDisable() {
    if (auto* gm = GameManager::instance())
        gm->purchaseSucceded.Unsubscribe(this, &CoinsShop::PurchaseSucceded);
    PopupWithCurrencyLabel::OnDisable();
}

// Buys by product id through the purchase manager, without the deposit window; with no manager
// nothing happens.
void CoinsShop::BuyCoins(const std::string& productId) {
    if (auto* iap = IAPManager::instance()) iap->BuyProduct(productId);
}

// Describes a tile's package in the form the deposit window takes. The coin count serves as id,
// position and extra item amount alike: 500 coins at a price of 5 give id 500, posision 500,
// amount 5 and 500 under key "2". Packages therefore need different coin counts to have different
// ids.
Commodity CoinsShop::PackageOf(const ShopItemEditor& item) {
    Commodity c;
    c.id = item.coins;
    c.type = 0;
    c.amount = item.price;
    c.extra_items = std::map<std::string, double>{{"2", static_cast<double>(item.coins)}};
    c.posision = item.coins;
    c.first_buy.reset();
    c.productID = item.productID;
    c.extra_recommend = 0;
    return c;
}

void CoinsShop::BuyCoins(const ShopItemEditor& item) {
    if (isClosing()) return;
    auto& deposit = DepositWindow();
    // With no window the player is told in the status line and the shop stays open.
    if (!deposit) {
        hx::Log::Warning("Coin package " + item.productID + ": no deposit window to pay in");
        if (hx::Text* t = statusText.Get()) t->SetText(kNotAvailable);
        return;
    }
    deposit(PackageOf(item));
}

// The event carries only a coin count, so the tile is found by it; if two tiles had the same
// count, the first would be taken.
void CoinsShop::PurchaseSucceded(int coins) {
    for (auto& ref : packs) {
        ItemPurchase* tile = ref.Get();
        if (!tile || tile->settingsShopItem.coins != coins) continue;
        // The coins fly from the buy button, or from the middle of the tile if it has none.
        hx::Vec3 from = tile->BuyItemButton ? tile->BuyItemButton->transform().position()
                                            : tile->transform().position();
        TopPanel* panel = topPanel.Get();
        // Without a visible top panel there is nowhere for the coins to fly and no animation end
        // to wait for, so the shop closes at once.
        if (!panel || !panel->gameObject().activeInHierarchy()) {
            Close();
            return;
        }
        // The shop may be gone before the animation ends, so the callback holds a Ref and checks
        // it.
        hx::Ref<CoinsShop> self(this);
        panel->AnimateCoins(from, "+" + std::to_string(coins), [self] {
            if (self) self->Close();
        });
        return;
    }
    // Coins of no tile: they were credited already; the shop stays open.
}

void CoinsShop::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("CoinsShop").Field("packs", packs);
}

}  // namespace hexpop

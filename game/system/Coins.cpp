/*
 * Starting balance and spending of coins; a failed spend still returns false after opening the
 * shop, and nothing here tries it again once coins were bought.
 */
#include "game/system/Coins.h"

#include "engine/core/Engine.h"
#include "engine/core/Records.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameSettings.h"

namespace hexpop {

int Coins::DefaultValue() const {
    auto settings = hx::Engine::Current().records().Load<GameSettings>(GameSettings::kPath);
    return settings ? settings->coins : 0;
}

bool Coins::Consume(int amount) {
    if (ResourceObject::Consume(amount)) return true;
    if (auto* menus = MenuManager::instance()) menus->ShowPopup<CoinsShop>();
    return false;
}

}  // namespace hexpop

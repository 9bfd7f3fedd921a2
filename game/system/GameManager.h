#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/SingletonBehaviour.h"
#include "engine/core/Scene.h"
#include "game/system/Coins.h"
#include "game/system/GameSettings.h"
#include "game/system/GameplaySettings.h"
#include "game/system/Life.h"
#include "game/system/ShopSettings.h"

namespace hexpop {

// The one persistent object of the game: loads the settings, owns the coin and life
// resources, reacts to each newly loaded scene, restarts levels and credits purchases.
class GameManager : public SingletonBehaviour<GameManager> {
public:
    // Assigned when the game is wired; taken from the ResourceStore when left empty.
    std::shared_ptr<hexpop::Coins> coins;
    std::shared_ptr<hexpop::Life> life;
    // Raised with the coins credited by a purchase.
    Event<int> purchaseSucceded;
    std::vector<ShopItemEditor> shopItems;

    const hexpop::GameplaySettings& GameplaySettings() const { return *gameplaySettings_; }
    const hexpop::GameSettings& GameSettings() const { return *gameSettings_; }

    void RestartLevel();

    // Credits the coins of the first shop item with this product id, saves them at once and
    // raises purchaseSucceded. An unknown id credits nothing.
    void PurchaseSucceded(const std::string& productId);
    template <class TCommodity>
    requires requires(const TCommodity& c) { std::string(c.productID); }
    void PurchaseSucceded(const TCommodity& commodity) {
        PurchaseSucceded(std::string(commodity.productID));
    }
    template <class TCommodity>
    void OnChargeSuccess(const TCommodity& commodity) {
        PurchaseSucceded(commodity);
    }
    template <class TCommodity>
    void OnChargeFailed(const TCommodity&) {}

    void AvatarComplete(int levelNumber);
    bool CheckDailyBonusConditions() const;

    void OnSceneLoaded(hx::Scene scene);
    void SceneHandle(const hx::Scene& scene);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGameScene();
    void HandleMapScene();
    void InitManagers();
    void SubscribeToAvatarComplete();
    void UnsubscribeFromAvatarComplete();

    std::shared_ptr<const hexpop::GameSettings> gameSettings_ =
        std::make_shared<hexpop::GameSettings>();
    std::shared_ptr<const hexpop::GameplaySettings> gameplaySettings_ =
        std::make_shared<hexpop::GameplaySettings>();
};

}  // namespace hexpop

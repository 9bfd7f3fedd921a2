#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "game/system/IIAPService.h"

namespace hexpop {

// The store purchase glue: the game manager starts it with the shop's product ids; buying
// forwards to the installed service.
class IAPManager : public SingletonBehaviour<IAPManager> {
public:
    // Installs a new store service (the stub) and starts it with these products.
    void InitializePurchasing(const std::vector<std::string>& productIds);
    void BuyProduct(const std::string& productId);
    // The store reports no purchases in this game.
    void SubscribeToPurchaseEvent(std::function<void(const std::string&)>) {}

    IIAPService* service() const { return service_.get(); }
    // How many times a service was installed.
    int initializations() const { return initializations_; }

private:
    std::unique_ptr<IIAPService> service_;
    int initializations_ = 0;
};

// The store's online services; starting them does nothing in this game.
class InitializeGamingServices : public SingletonBehaviour<InitializeGamingServices> {
public:
    void Initialize(std::function<void()> onSuccess,
                    std::function<void(const std::string&)> onError) {
        (void)onSuccess;
        (void)onError;
    }
};

}  // namespace hexpop

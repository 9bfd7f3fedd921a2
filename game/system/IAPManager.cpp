/*
 * Installs a store service and forwards purchases to it; each initialization replaces the previous
 * service, and buying before the first does nothing.
 */
#include "game/system/IAPManager.h"

namespace hexpop {

void IAPManager::InitializePurchasing(const std::vector<std::string>& productIds) {
    service_ = std::make_unique<DummyIAPService>();
    service_->InitializePurchasing(productIds);
    ++initializations_;
}

void IAPManager::BuyProduct(const std::string& productId) {
    if (service_) service_->BuyProduct(productId);
}

}  // namespace hexpop

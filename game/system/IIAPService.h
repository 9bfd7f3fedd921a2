#pragma once

#include <string>
#include <vector>

namespace hexpop {

// A store's purchase service. Coins bought for money come through the deposit layer; the
// store service of this game is the stub below.
class IIAPService {
public:
    virtual ~IIAPService() = default;
    virtual void InitializePurchasing(const std::vector<std::string>& productIds) = 0;
    virtual void BuyProduct(const std::string& productId) = 0;
    virtual double GetProductLocalizedPrice(const std::string& productId) = 0;
    virtual std::string GetProductLocalizedPriceString(const std::string& productId) = 0;
};

// Sells nothing: no store is connected.
class DummyIAPService : public IIAPService {
public:
    void InitializePurchasing(const std::vector<std::string>&) override {}
    void BuyProduct(const std::string&) override {}
    double GetProductLocalizedPrice(const std::string&) override { return 0; }
    std::string GetProductLocalizedPriceString(const std::string&) override { return {}; }
};

}  // namespace hexpop

#pragma once

#include <functional>

namespace hexpop {

struct BoostParameters;

// The face of the boost shop popup (BoostShop) that a boost button needs: which boost to sell,
// and what to run once the bought boosts have been added.
class IBoostShop {
public:
    virtual ~IBoostShop() = default;
    virtual void SetBoost(const BoostParameters& param, std::function<void()> buyCallback) = 0;
};

}  // namespace hexpop

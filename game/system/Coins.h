#pragma once

#include "game/system/ResourceObject.h"

namespace hexpop {

// The player's coins, "Coins"; a new player starts with GameSettings.coins.
class Coins : public ResourceObject {
public:
    std::string ResourceName() const override { return "Coins"; }
    int DefaultValue() const override;
    // Not enough coins opens the coin shop.
    bool Consume(int amount) override;
};

}  // namespace hexpop

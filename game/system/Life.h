#pragma once

#include "game/system/ResourceObject.h"

namespace hexpop {

// The player's lives, "Life"; a new player starts with GameSettings.MaxLife.
class Life : public ResourceObject {
public:
    std::string ResourceName() const override { return "Life"; }
    int DefaultValue() const override;
    void RestoreLifes() { Set(DefaultValue()); }
};

}  // namespace hexpop

#pragma once

#include "game/items/boosts/LevelModeBoost.h"

namespace hexpop {

// Adds the boost's countItems to the moves of a moves level.
class ExtraMoves : public LevelModeBoost {
public:
    explicit ExtraMoves(std::string recordName)
        : LevelModeBoost(std::move(recordName), ELevelMode::Moves) {}

protected:
    int Amount(const BoostParameters& parameters) const override;
};

}  // namespace hexpop

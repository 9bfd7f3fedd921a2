#pragma once

#include "game/items/boosts/LevelModeBoost.h"

namespace hexpop {

// Adds GameSettings.timeContinue seconds (not countItems) to a time level.
class ExtraTime : public LevelModeBoost {
public:
    explicit ExtraTime(std::string recordName)
        : LevelModeBoost(std::move(recordName), ELevelMode::Time) {}

protected:
    int Amount(const BoostParameters& parameters) const override;
};

}  // namespace hexpop

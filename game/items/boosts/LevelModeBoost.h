#pragma once

#include "game/levels/ELevelMode.h"
#include "game/system/BoostResource.h"

namespace hexpop {

class Level;

// A boost that adds to what limits a level, so it serves only levels of one mode: extra moves
// on a moves level, extra seconds on a time level. Elsewhere it is not spent.
class LevelModeBoost : public BoostResource {
public:
    LevelModeBoost(std::string recordName, ELevelMode mode)
        : BoostResource(std::move(recordName)), levelMode(mode) {}

    const ELevelMode levelMode;

    // Whether it serves the level (any level while none is loaded).
    bool Serves(const Level* level) const;
    // Refused (nothing spent) on a level of the other mode.
    bool Activate(const BoostParameters& parameters) override;
    // Adds the amount to the moves or seconds, and is over at once.
    void Apply(const BoostParameters& parameters) override;

protected:
    virtual int Amount(const BoostParameters& parameters) const = 0;
};

}  // namespace hexpop

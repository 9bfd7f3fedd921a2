#pragma once

#include <string>

#include "game/system/ResourceObject.h"

namespace hexpop {

// The stored count of one boost kind, "Boost_" + its record name; a new player starts with
// the boost's startCount. Boost kinds derive from it and add their activation.
struct BoostParameters;

class BoostResource : public ResourceObject {
public:
    explicit BoostResource(std::string recordName) : name(std::move(recordName)) {}

    const std::string name;

    std::string ResourceName() const override { return "Boost_" + name; }
    // startCount of the boost's entry; throws "Boost not found" when it has none.
    int DefaultValue() const override;
    // Spends one and applies it; false (nothing spent, no event) when none is left.
    virtual bool Activate(const BoostParameters& parameters);
    // What a spent boost does: raises BoostActivated; the kinds add their effect. Run when
    // the boost is spent in play, or when the level starts for one spent before it.
    virtual void Apply(const BoostParameters& parameters);
};

}  // namespace hexpop

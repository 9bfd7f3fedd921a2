#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

class BoostResource;

// One boost: its stored resource (by the resource record's name), prices and templates.
struct BoostParameters {
    std::string title;
    std::string boostResource;  // name of the BoostResource record ("Boost_" + name is stored)
    int price = 10;
    int purchasingAmount = 10;
    int startCount = 3;
    int countItems = 3;
    int openLevel = 1;
    std::string description;
    std::string iconTemplate;
    std::string ballTemplate;
};

// "Settings/BoostSettings".
struct BoostSettings {
    static constexpr const char* kPath = "Settings/BoostSettings";
    std::vector<BoostParameters> boosts;

    // The first entry for the resource; throws std::runtime_error("Boost not found").
    const BoostParameters& GetBoostParameters(const std::string& boostResource) const;
    const BoostParameters& GetBoostParameters(const BoostResource& boostResource) const;
};

void ReadRecord(const hx::RecordReader& r, BoostParameters& out);
void ReadRecord(const hx::RecordReader& r, BoostSettings& out);

}  // namespace hexpop

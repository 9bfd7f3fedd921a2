/*
 * Reads the boost list from its record and finds a boost's entry by resource name.
 */
#include "game/system/BoostSettings.h"

#include <stdexcept>

#include "game/system/BoostResource.h"

namespace hexpop {

const BoostParameters& BoostSettings::GetBoostParameters(const std::string& boostResource) const {
    // Linear search in record order. The returned reference points into boosts, so it is valid
    // only while that vector lives unchanged.
    for (auto& b : boosts)
        if (b.boostResource == boostResource) return b;
    throw std::runtime_error("Boost not found");
}

const BoostParameters& BoostSettings::GetBoostParameters(const BoostResource& boostResource) const {
    return GetBoostParameters(boostResource.name);
}

void ReadRecord(const hx::RecordReader& r, BoostParameters& out) {
    // The resource name is required because it is the key of the lookup above; the other fields
    // are read as optional.
    r.Field("title", out.title).Required("boostResource", out.boostResource);
    r.Field("price", out.price).Field("purchasingAmount", out.purchasingAmount);
    r.Field("startCount", out.startCount).Field("countItems", out.countItems);
    r.Field("openLevel", out.openLevel).Field("description", out.description);
    r.Field("iconTemplate", out.iconTemplate).Field("ballTemplate", out.ballTemplate);
}

void ReadRecord(const hx::RecordReader& r, BoostSettings& out) {
    r.Field("boosts", out.boosts);
}

}  // namespace hexpop

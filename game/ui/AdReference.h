#pragma once

#include <memory>
#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

enum class EAdType { Interstitial = 0, Rewarded = 1 };

// The kind of advertisement a placement shows. Units and placements are matched by the
// identity of the loaded record ("Settings/Ads/" + name, loaded once), not by its kind.
struct AdReference {
    static constexpr const char* kFolder = "Settings/Ads/";
    EAdType adType = EAdType::Interstitial;

    // The record of that name; none (and an error) when it does not exist.
    static std::shared_ptr<AdReference> Load(const std::string& name);
};

void ReadRecord(const hx::RecordReader& r, AdReference& out);

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EAdType, {hexpop::EAdType::Interstitial, "Interstitial"},
              {hexpop::EAdType::Rewarded, "Rewarded"});

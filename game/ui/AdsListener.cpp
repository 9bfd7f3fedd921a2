/*
 * Applies a network's reports to the shared unit list. Show remembers which unit is on screen, and
 * the later failure or completion report is matched to it. The list is held weakly, so reports
 * arriving after it is gone change nothing.
 */
#include "game/ui/AdsListener.h"

#include "engine/core/Log.h"
#include "game/ui/AdUnit.h"

namespace hexpop {

// Compares addresses without dereferencing _adUnit, so a unit no longer in the list yields null.
AdUnit* AdsListener::Current() const {
    auto units = adUnits.lock();
    if (!_adUnit || !units) return nullptr;
    for (auto& unit : *units)
        if (unit.get() == _adUnit) return _adUnit;
    return nullptr;
}

void AdsListener::Show(AdUnit& unit) {
    hx::Log::Info("Show ad " + unit.PlacementId);
    unit.Loaded = false;
    _adUnit = &unit;
}

void AdsListener::OnAdsInitialized() {
    hx::Log::Info("Ads initialized");
    auto units = adUnits.lock();
    if (!units) return;
    // A copy: loading may report back at once.
    for (auto unit : Units(*units)) unit->Initialized();
}

void AdsListener::OnAdsLoaded(const std::string& placementId) {
    auto units = adUnits.lock();
    if (!units) return;
    for (auto& unit : *units)
        if (unit->PlacementId == placementId) unit->Loaded = true;
}

void AdsListener::OnAdsShowFailed() {
    if (AdUnit* unit = Current()) unit->Loaded = false;
    _adUnit = nullptr;
}

void AdsListener::OnAdsShowComplete() {
    AdUnit* unit = Current();
    // Cleared before Complete, whose callback may start another show and set it again.
    _adUnit = nullptr;
    if (!unit) return;
    unit->Loaded = false;
    unit->Complete();
}

void AdsListener::OnInitFailed() {
    hx::Log::Warning("Ads init failed, check assigned ad handler");
}

}  // namespace hexpop

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/IAdsListener.h"

namespace hexpop {

// Turns a network's reports into the state of the ads manager's units: loaded placements
// become available, a watched advertisement tells its unit's OnShown.
class AdsListener : public IAdsListener {
public:
    using Units = std::vector<std::shared_ptr<AdUnit>>;

    explicit AdsListener(const std::shared_ptr<Units>& units) : adUnits(units) {}

    void Show(AdUnit& unit) override;
    void OnAdsInitialized() override;
    void OnAdsLoaded(const std::string& placementId) override;
    void OnAdsLoadFailed() override {}
    void OnAdsShowFailed() override;
    void OnAdsShowStart() override {}
    void OnAdsShowClick() override {}
    void OnAdsShowComplete() override;
    void OnInitFailed() override;

    // The manager's list, not owned: the network keeps its listener, and the units keep
    // their network.
    std::weak_ptr<Units> adUnits;
    bool available = false;

private:
    // The unit being shown, looked up again by identity in the list when the network reports.
    AdUnit* _adUnit = nullptr;
    AdUnit* Current() const;
};

}  // namespace hexpop

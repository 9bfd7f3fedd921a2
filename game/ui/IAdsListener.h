/*
 * Declares the callbacks through which advertising code reports how initialising, loading and
 * showing went, with separate calls for failure.
 */
#pragma once

#include <string>

namespace hexpop {

class AdUnit;

// What an advertising network tells the game.
class IAdsListener {
public:
    // Virtual, so deleting a listener through this base runs the derived destructor.
    virtual ~IAdsListener() = default;
    virtual void Show(AdUnit& unit) = 0;
    virtual void OnAdsInitialized() = 0;
    virtual void OnAdsLoaded(const std::string& placementId) = 0;
    virtual void OnAdsLoadFailed() = 0;
    virtual void OnAdsShowFailed() = 0;
    virtual void OnAdsShowStart() = 0;
    virtual void OnAdsShowClick() = 0;
    virtual void OnAdsShowComplete() = 0;
    virtual void OnInitFailed() = 0;
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ui/AdReference.h"

namespace hexpop {

class AdsHandlerBase;

// One placement of an active advertising profile, handled by the profile's network.
class AdUnit {
public:
    using Callback = std::function<void(const std::string&)>;

    // Told the placement id once the advertisement was watched to the end.
    Callback OnShown;
    // Told the placement id once the network has initialised.
    Callback OnInitialized;
    std::string PlacementId;
    std::shared_ptr<const hexpop::AdReference> AdReference;
    std::shared_ptr<AdsHandlerBase> AdsHandler;
    // The network reported this placement loaded (and it has not been shown since).
    bool Loaded = false;

    void Load();
    void Show();
    bool IsAvailable();
    void Initialized();
    void Complete();
};

}  // namespace hexpop

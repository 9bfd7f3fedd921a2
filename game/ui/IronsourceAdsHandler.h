#pragma once

#include <memory>
#include <string>

#include "game/ui/AdsHandlerBase.h"

namespace hexpop {

// No network behind it: it keeps its listener and logs, but never calls it back.
class IronsourceAdsHandler : public AdsHandlerBase {
public:
    void Init(const std::string& id, bool testMode,
              std::shared_ptr<IAdsListener> listener) override;
    void Init(const std::string&) {}
    void Show(AdUnit&) override {}
    void Load(AdUnit&) override {}
    bool IsAvailable(AdUnit&) override { return false; }

    std::shared_ptr<IAdsListener> _listener;
};

}  // namespace hexpop

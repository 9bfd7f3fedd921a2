#pragma once

#include <memory>

#include "game/ui/AdsHandlerBase.h"

namespace hexpop {

// No network behind it: it never reports an advertisement, so none is ever shown.
class AdmobHandler : public AdsHandlerBase {
public:
    void Init(const std::string&, bool, std::shared_ptr<IAdsListener>) override {}
    void Show(AdUnit&) override {}
    void Load(AdUnit&) override {}
    bool IsAvailable(AdUnit&) override { return false; }

    std::shared_ptr<IAdsListener> _listener;
};

}  // namespace hexpop

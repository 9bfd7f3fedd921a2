#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hexpop {

class AdUnit;
class IAdsListener;

// The game's side of an advertising network. A real network reports back through the
// listener it is given in Init.
class AdsHandlerBase {
public:
    virtual ~AdsHandlerBase() = default;
    virtual void Init(const std::string& id, bool adSettingTestMode,
                      std::shared_ptr<IAdsListener> listener) = 0;
    virtual void Show(AdUnit& unit) = 0;
    virtual void Load(AdUnit& unit) = 0;
    virtual bool IsAvailable(AdUnit& unit) = 0;

    using Factory = std::function<std::shared_ptr<AdsHandlerBase>()>;

    // The handler a profile names: "AdmobHandler", "IronsourceAdsHandler" or one registered;
    // none for an unknown name.
    static std::shared_ptr<AdsHandlerBase> Create(const std::string& name);
    // Binds a network behind a name profiles can give (per engine).
    static void Register(const std::string& name, Factory factory);
};

}  // namespace hexpop

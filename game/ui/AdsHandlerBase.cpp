/*
 * Turns the handler name in a profile into a new handler object. The two built-in names are tested
 * first, then the factories registered with the engine.
 */
#include "game/ui/AdsHandlerBase.h"

#include <map>

#include "engine/core/Engine.h"
#include "game/ui/AdmobHandler.h"
#include "game/ui/IronsourceAdsHandler.h"

namespace hexpop {

namespace {
struct Registered {
    std::map<std::string, AdsHandlerBase::Factory> factories;
};
}  // namespace

// Registering a name again replaces its earlier factory.
void AdsHandlerBase::Register(const std::string& name, Factory factory) {
    hx::Service<Registered>().factories[name] = std::move(factory);
}

std::shared_ptr<AdsHandlerBase> AdsHandlerBase::Create(const std::string& name) {
    if (name == "AdmobHandler") return std::make_shared<AdmobHandler>();
    if (name == "IronsourceAdsHandler") return std::make_shared<IronsourceAdsHandler>();
    auto& factories = hx::Service<Registered>().factories;
    auto it = factories.find(name);
    // An empty factory counts as unknown, since calling an empty std::function throws.
    return it != factories.end() && it->second ? it->second() : nullptr;
}

}  // namespace hexpop

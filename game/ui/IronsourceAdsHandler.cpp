/*
 * Init keeps a share in the listener, ignores the id and test flag, and logs whether a listener
 * was given.
 */
#include "game/ui/IronsourceAdsHandler.h"

#include "engine/core/Log.h"

namespace hexpop {

void IronsourceAdsHandler::Init(const std::string&, bool, std::shared_ptr<IAdsListener> listener) {
    hx::Log::Info("Ironsource Init");
    hx::Log::Info("Ironsource SetListener");
    _listener = std::move(listener);
    // Tests the member, because the parameter is null after the move.
    hx::Log::Info(_listener ? "AdsListener" : "no listener");
}

}  // namespace hexpop

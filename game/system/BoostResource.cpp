/*
 * Spending a boost takes one from the stored count first and goes on to raise BoostActivated only
 * when that succeeded, so a refused spend has no effect.
 */
#include "game/system/BoostResource.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Records.h"
#include "game/system/BoostSettings.h"
#include "game/system/EventManager.h"

namespace hexpop {

int BoostResource::DefaultValue() const {
    auto settings = hx::Engine::Current().records().Load<BoostSettings>(BoostSettings::kPath);
    if (!settings) throw std::runtime_error("Boost not found");
    return settings->GetBoostParameters(*this).startCount;
}

bool BoostResource::Activate(const BoostParameters& parameters) {
    if (!Consume(1)) return false;
    // Apply is virtual, so a derived kind's own effect runs from here.
    Apply(parameters);
    return true;
}

void BoostResource::Apply(const BoostParameters& /*parameters*/) {
    EventManager::Get<EGameEvent::BoostActivated>().Invoke(this);
}

}  // namespace hexpop

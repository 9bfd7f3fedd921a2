#pragma once

#include "game/system/BoostResource.h"
#include "game/system/EPower.h"

namespace hexpop {

// The base of a boost that would fill the power collector with a power: spending one raises
// BoostActivated and does nothing else. No kind derives from it yet.
class PowerFillBoostResource : public BoostResource {
public:
    using BoostResource::BoostResource;

    virtual EPower _ePower() const = 0;
};

}  // namespace hexpop

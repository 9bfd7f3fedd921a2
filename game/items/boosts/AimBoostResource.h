#pragma once

#include "game/system/BoostResource.h"

namespace hexpop {

// The aiming aid: the aim line marks the landing slot for the rest of the level once it sees
// this boost activated. It is never deactivated within a level.
class AimBoostResource : public BoostResource {
public:
    using BoostResource::BoostResource;
};

}  // namespace hexpop

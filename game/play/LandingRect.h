#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// Marks the area where freed babies land.
class LandingRect : public hx::Component {
public:
};

}  // namespace hexpop

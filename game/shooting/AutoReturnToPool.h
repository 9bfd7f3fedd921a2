#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// On pooled effects: a disabled effect goes back to its pool. An effect with a particle
// system disables itself once its particles have died.
class AutoReturnToPool : public hx::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexpop

#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// On pooled effects: a disabled effect goes back to its pool.
class AutoReturnToPool : public hx::Component {
public:
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }
};

}  // namespace hexpop

#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// A cloud drifting back and forth along its own x between two thresholds.
class CloudAnimation : public hx::Component {
public:
    float speed = 2.0f;
    float leftThreshold = -5.0f;
    float rightThreshold = 5.0f;
    bool moveRight = true;

    void Update() override;
};

}  // namespace hexpop

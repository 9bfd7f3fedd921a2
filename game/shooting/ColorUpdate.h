#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hexpop {

class BallContainerBase;

// Replaces the container's ball when the last ball of its colour left the field.
class ColorUpdate : public hx::Component {
public:
    hx::Ref<BallContainerBase> ballContainer;

    void OnEnable() override;
    void OnDisable() override;
    void OnColorRemoved(int color);
};

}  // namespace hexpop

#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// Lets the clips of its object's animator hide or destroy the object: the events "Hide" and
// "Destroy" call the methods of those names.
class AnimationEvents : public hx::Component {
public:
    void Hide();
    void Destroy();

    void Awake() override;
};

}  // namespace hexpop

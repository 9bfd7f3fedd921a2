#pragma once

#include <functional>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Object.h"

namespace hx {
class Transform;
}

namespace hexpop {

class Bouncing;

// The creatures on the field: one more after each shot that cleared something, one fewer
// after each miss, never more than GameplaySettings.bouncingCount.
class BouncingManager : public SingletonBehaviour<BouncingManager> {
public:
    std::vector<hx::Ref<Bouncing>> bouncings;
    // Where the creatures fly: the game camera (the main camera when unset).
    std::function<hx::Transform*()> cameraTransform;

    void AddBouncing();
    void RemoveBouncing();
    int MaxCount() const;
};

}  // namespace hexpop

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace hexpop {

// A pooled coin that flies to a point: it grows in with an overshoot after a short random
// delay, spins five turns of a random angle and moves there; on arrival the callback runs
// and the coin goes back to its pool.
class CoinAnim : public hx::Component {
public:
    std::function<void()> _callback;
    hx::Tween sequence;

    void StartAnim(hx::Vec3 targetPos, std::function<void()> callback);

    void OnDisable() override;
};

}  // namespace hexpop

/*
 * Creates its generator on first use and returns the same one afterwards.
 */
#include "game/ui/ScreenRandom.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hexpop {

namespace {
struct ScreenDraws {
    std::unique_ptr<hx::Random> random;
};
}  // namespace

hx::Random& ScreenRandom() {
    ScreenDraws& draws = hx::Service<ScreenDraws>();
    // The xor gives a seed that differs from the run's own yet repeats with it.
    if (!draws.random)
        draws.random = std::make_unique<hx::Random>(hx::Engine::Current().config().seed ^
                                                    0x5c4ee9a1d3b7f00dull);
    return *draws.random;
}

}  // namespace hexpop

/*
 * Hands out the set of hooks held by the engine's services.
 */
#include "game/system/GameHooks.h"

#include "engine/core/Engine.h"

namespace hexpop {

GameHooks& GameHooks::Get() {
    return hx::Service<GameHooks>();
}

}  // namespace hexpop

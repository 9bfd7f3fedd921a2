/*
 * Creates the engine's single hook table on first use and returns that one afterwards.
 */
#include "game/system/GameHooks.h"

#include "engine/core/Engine.h"

namespace hexpop {

GameHooks& GameHooks::Get() {
    auto& services = hx::Engine::Current().services();
    if (auto* hooks = services.Get<GameHooks>()) return *hooks;
    return *services.Set(std::make_shared<GameHooks>());
}

}  // namespace hexpop

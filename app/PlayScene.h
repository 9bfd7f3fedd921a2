#pragma once

namespace hx {
class Engine;
}

namespace hexpop::app {

// The "game" scene: field, camera, launcher, the level manager with its helpers and the
// head-up display; the level starts when the game manager enters the scene.
void RegisterPlayScene(hx::Engine& engine);

}  // namespace hexpop::app

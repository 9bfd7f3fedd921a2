#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

// Registers the clearing components by name for recipes: "ScoreAnim", "ScoreManager",
// "CheersManager", "SeparatingBallManager", "GroupAnimationManager", "WaveEffectProcessor".
void RegisterClearingComponents(hx::Templates& templates);

}  // namespace hexpop

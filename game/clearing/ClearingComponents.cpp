/*
 * Ties the clearing component classes to the names by which recipes ask for them.
 */
#include "game/clearing/ClearingComponents.h"

#include "engine/core/Templates.h"
#include "game/clearing/CheersManager.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/clearing/ScoreAnim.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/clearing/WaveEffectProcessor.h"

namespace hexpop {

// Each string must match the name used in recipes exactly, so renaming one here means changing the
// recipes that use it as well.
void RegisterClearingComponents(hx::Templates& templates) {
    templates.RegisterComponent<ScoreAnim>("ScoreAnim");
    templates.RegisterComponent<ScoreManager>("ScoreManager");
    templates.RegisterComponent<CheersManager>("CheersManager");
    templates.RegisterComponent<SeparatingBallManager>("SeparatingBallManager");
    templates.RegisterComponent<GroupAnimationManager>("GroupAnimationManager");
    templates.RegisterComponent<WaveEffectProcessor>("WaveEffectProcessor");
}

}  // namespace hexpop

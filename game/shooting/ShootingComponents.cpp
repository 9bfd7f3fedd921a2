/*
 * Binds component classes of the shooting code to the strings under which templates refer to them.
 */
#include "game/shooting/ShootingComponents.h"

#include "engine/core/Templates.h"
#include "game/shooting/AimDot.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BoostBallContainer.h"
#include "game/shooting/ColorUpdate.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LaunchContainer.h"

namespace hexpop {

// The string is what a recipe has to match, not the class name: a class can be renamed freely
// while its string stays, but changing a string breaks the recipes that still use the old one.
void RegisterShootingComponents(hx::Templates& templates) {
    templates.RegisterComponent<AimDot>("AimDot");
    templates.RegisterComponent<AimLine>("AimLine");
    templates.RegisterComponent<BallContainerSpawn>("BallContainerSpawn");
    templates.RegisterComponent<LaunchContainer>("LaunchContainer");
    templates.RegisterComponent<BoostBallContainer>("BoostBallContainer");
    templates.RegisterComponent<ColorUpdate>("ColorUpdate");
    templates.RegisterComponent<GameCamera>("GameCamera");
}

}  // namespace hexpop

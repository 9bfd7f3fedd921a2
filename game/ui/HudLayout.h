#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

class GameUIManager;

// The head-up display of the game scene, laid out for the 1080 × 1920 reference screen inside
// the safe area: along the top the pause button, the moves (or the clock), the star bar with
// the score and the targets; at the bottom the character at the left and, at the right, the
// row "Boosts" where the boost buttons go.
GameUIManager* BuildHud();

// The head-up display's templates: a target's card "UI/TargetObject" and the star that
// flies from the field to the star bar "FlyingStar". A template already registered under
// one of those names is kept.
void RegisterHudTemplates(hx::Templates& templates);

}  // namespace hexpop

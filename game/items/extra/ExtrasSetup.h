#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

class LevelManager;
class MovesTimeManager;

// Component types of the extra items, the attachable kinds, the boosts and the power
// collector, for template recipes; the hidden and holding kinds join the layers level cells
// know by their components.
void RegisterExtraComponents(hx::Templates& templates);

// What the play loop asks of the items in the game scene: whether seekers or rockets are
// still at work (the level is decided once they are done), the debug key that fills the
// power collector, and the power ball's shot, which costs no move.
void ConnectExtrasToPlay(LevelManager& levelManager, MovesTimeManager& moves);

}  // namespace hexpop

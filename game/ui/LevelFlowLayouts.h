#pragma once

namespace hx {
class GameObject;
}

namespace hexpop {

class Confirmation;
class MenuPause;
class MenuPlay;

// The layouts of the popups around play, built on the popup's root object around its
// component: the play menu of a level, the pause menu and the exit question.
void BuildMenuPlay(hx::GameObject& go, MenuPlay& menu);
void BuildMenuPause(hx::GameObject& go, MenuPause& menu);
void BuildConfirmation(hx::GameObject& go, Confirmation& question);

}  // namespace hexpop

#include "game/ui/MenuPause.h"

#include "engine/ui/Button.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameManager.h"
#include "game/system/SceneLoader.h"

namespace hexpop {

void MenuPause::OnEnable() {
    Popup::OnEnable();
    Bind(closeButton, closeKey_, &MenuPause::Play);
    Bind(mapButton, mapKey_, &MenuPause::GoToMap);
    Bind(restartButton, restartKey_, &MenuPause::Restart);
}

void MenuPause::Play() {
    EventManager::SetGameStatus(EStatus::Play);
    Close();
}

void MenuPause::Restart() {
    if (isClosing()) return;
    if (auto* gm = GameManager::instance()) gm->RestartLevel();
    Close();
}

void MenuPause::GoToMap() {
    if (isClosing()) return;
    auto* menus = MenuManager::instance();
    if (!menus) return;
    hx::Ref<MenuPause> self(this);
    menus->ShowPopup<Confirmation>(nullptr, [self](EPopupResult answer) {
        if (self) self->ConfirmExit(answer);
    });
}

void MenuPause::ConfirmExit(EPopupResult answer) {
    // The pause menu stays open under the question, so that No finds the game still paused
    // with its menu: leaving it closed would leave no way back to play.
    if (answer != EPopupResult::Yes) return;
    if (auto* loader = SceneLoader::instance()) loader->GoToMap();
    Close();
}

void MenuPause::DeclareFields(hx::PressFields& fields) {
    fields.Class("MenuPause").Field("mapButton", mapButton).Field("restartButton", restartButton);
}

}  // namespace hexpop

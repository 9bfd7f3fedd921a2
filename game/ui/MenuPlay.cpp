/*
 * Previews the level stored under OpenLevel and lets the player start it. Enabling loads that
 * level and sends it out through the LevelLoaded event; the play button then closes the menu with
 * the scene start as its close action, or puts the life shop on top.
 */
#include "game/ui/MenuPlay.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

void MenuPlay::OnEnable() {
    Popup::OnEnable();
    Bind(playButton, playKey_, &MenuPlay::StartGame);
    num = hx::Engine::Current().prefs().GetInt(StoredKeys::OpenLevel, 0);
    // The popup's level label, targets and boost buttons show the level it opens.
    if (auto level = LevelLoader::instance().LoadLevel(num))
        EventManager::Get<EGameEvent::LevelLoaded>().Invoke(level.get());
}

void MenuPlay::StartGame() {
    if (isClosing()) return;
    // The life is only checked here, not spent. Without one the menu doesn't close, so play can be
    // pressed again after the shop.
    if (ResourceStore::Get().Life()->Resource > 0) {
        OnCloseAction = [](EPopupResult) {
            if (auto* loader = SceneLoader::instance()) loader->StartGameScene();
        };
        result = EPopupResult::Continue;
        Close();
        return;
    }
    if (auto* menus = MenuManager::instance()) menus->ShowPopup<LifeShop>();
}

void MenuPlay::DeclareFields(hx::PressFields& fields) {
    fields.Class("MenuPlay").Field("playButton", playButton).Field("boosts", boosts);
}

}  // namespace hexpop

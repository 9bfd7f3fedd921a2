/*
 * Turns changes of the game status into lives and popups. Both fail popups get ResultActionOnFail
 * as their close action, and its Continue branch sets the status back to Play, which leads from a
 * failed game back into a running one. The managers are looked up at each use, and a missing one
 * just skips its step.
 */
#include "game/play/GameStatusRules.h"

#include "game/levels/Level.h"
#include "game/play/MovesTimeManager.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"

namespace hexpop {

namespace {
// With no hook set, or no level loaded, the answer is false, so the moves variant of the offer is
// used.
bool IsTimeLevel() {
    auto& current = GameHooks::Get().currentLevel;
    const Level* level = current ? current() : nullptr;
    return level && level->levelMode == ELevelMode::Time;
}
}  // namespace

void GameStatusRules::OnEnable() {
    EventManager::StatusChanged().Subscribe(this, &GameStatusRules::OnStatusChanged);
}

void GameStatusRules::OnDisable() {
    EventManager::StatusChanged().Unsubscribe(this, &GameStatusRules::OnStatusChanged);
}

void GameStatusRules::OnStatusChanged(EStatus status) {
    switch (status) {
        case EStatus::Win:
            if (auto* gm = GameManager::instance(); gm && gm->life) gm->life->Add(1);
            break;
        case EStatus::Fail:
            if (auto* menus = MenuManager::instance()) {
                if (IsTimeLevel())
                    menus->ShowPopup<PreFailTime>(nullptr, &GameStatusRules::ResultActionOnFail);
                else
                    menus->ShowPopup<PreFail>(nullptr, &GameStatusRules::ResultActionOnFail);
            }
            break;
        case EStatus::Pause:
            if (auto* menus = MenuManager::instance()) menus->ShowPopup<MenuPause>();
            break;
        // The remaining statuses are listed instead of using a default, so that a compiler can
        // warn when a new one is not handled here.
        case EStatus::Init:
        case EStatus::Loading:
        case EStatus::Play:
        case EStatus::Map:
        case EStatus::Tutorial:
            break;
    }
}

void GameStatusRules::ResultActionOnFail(EPopupResult result) {
    switch (result) {
        case EPopupResult::Continue: {
            if (auto* gm = GameManager::instance()) {
                const auto& settings = gm->GameSettings();
                if (auto* moves = MovesTimeManager::instance())
                    moves->AddMoves(IsTimeLevel() ? settings.timeContinue : settings.movesContinue);
            }
            // Play comes after the moves are added, since LevelManager takes no shots while the
            // counter is at zero or below.
            EventManager::SetGameStatus(EStatus::Play);
            break;
        }
        case EPopupResult::Cancel:
            if (auto* menus = MenuManager::instance()) menus->ShowPopup<MenuFail>();
            break;
        case EPopupResult::Yes:
        case EPopupResult::No:
            break;
    }
}

}  // namespace hexpop

/*
 * Swaps the ball held by the container on the same object when a ColorRemoved event names that
 * ball's colour. The subscription lasts from OnEnable to OnDisable.
 */
#include "game/shooting/ColorUpdate.h"

#include "engine/core/GameObject.h"
#include "game/shooting/BallContainerBase.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

void ColorUpdate::OnEnable() {
    ballContainer = GetComponent<BallContainerBase>();
    EventManager::Get<EGameEvent::ColorRemoved>().Subscribe(this, &ColorUpdate::OnColorRemoved);
}

void ColorUpdate::OnDisable() {
    EventManager::Get<EGameEvent::ColorRemoved>().Unsubscribe(this, &ColorUpdate::OnColorRemoved);
}

void ColorUpdate::OnColorRemoved(int color) {
    if (EventManager::GameStatus() == EStatus::Win) return;
    LevelGridManager* grid = LevelGridManager::Current();
    // The container may not have been found when this component was enabled, so an empty reference
    // is looked up again.
    if (!ballContainer) ballContainer = GetComponent<BallContainerBase>();
    if (!grid || !grid->AnyBallExists() || !ballContainer) return;
    if (ballContainer->GetColor() == color) ballContainer->ChangeColor();
}

}  // namespace hexpop

/*
 * Runs a level's pin on the map: its lock, its tap and its stars. Enabling the pin clears the star
 * grid and SetScore fills it, so SetScore has to come after enabling, once each time. Lock and
 * UnLock switch the flag and the visuals together, and the tap handling reads that flag.
 */
#include "game/ui/LevelPin.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/MapManager.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

void LevelPin::OnEnable() {
    hx::Transform* grid = starsGrid.Get();
    if (!grid) return;
    std::vector<hx::GameObject*> earned;
    // The children are collected first, so destroying them can't disturb the walk over the grid.
    for (int i = 0; i < grid->childCount(); ++i) earned.push_back(&grid->GetChild(i)->gameObject());
    for (hx::GameObject* star : earned) hx::GameObject::Destroy(star);
}

void LevelPin::Lock() {
    isLocked = true;
    if (hx::Text* label = numberLabel.Get()) label->gameObject().SetActive(false);
    if (hx::GameObject* lock = lockObj.Get()) lock->SetActive(true);
}

void LevelPin::UnLock() {
    isLocked = false;
    if (hx::Text* label = numberLabel.Get()) label->gameObject().SetActive(true);
    if (hx::GameObject* lock = lockObj.Get()) lock->SetActive(false);
}

void LevelPin::MouseDown() {
    // Checked here as well as in OnPointerClick, because this method is public and can be called
    // directly.
    if (isLocked) return;
    if (MapManager* map = MapManager::instance()) map->OpenLevel(number);
}

void LevelPin::OnPointerClick(hx::PointerEventData&) {
    // Sound and punch are for open pins only; a locked one gives no response.
    if (!isLocked) {
        ui::PlayClick();
        hx::DOPunchScale(transform(), {0.12f, 0.12f, 0}, 0.25f, 6, 1);
    }
    MouseDown();
}

void LevelPin::SetScore(int score) {
    const std::string name = LevelLoader::kNumberPrefix + std::to_string(number);
    hx::Records& records = hx::Engine::Current().records();
    auto level = records.Exists(name) ? records.Load<Level>(name) : nullptr;
    if (!level) {
        hx::Log::Error("Level_" + std::to_string(number) + " not found");
        return;
    }
    hx::Transform* grid = starsGrid.Get();
    if (!grid || starTemplate.empty()) return;
    for (int threshold : level->stars) {
        // Reaching a threshold exactly counts: with thresholds 100, 200 and 300, a score of 200
        // gives two stars.
        if (score < threshold) continue;
        if (hx::GameObject* star =
                hx::Engine::Current().templates().Instantiate(starTemplate, grid))
            star->SetActive(true);
    }
}

}  // namespace hexpop

/*
 * Puts the current level's background on the sprite renderer, at once if a level is already chosen
 * at start, else when the level-loaded callback comes. That callback is not taken off the list
 * here, so waiting_ lets it act just once and the Ref covers a manager that is gone by then.
 */
#include "game/ui/BackgroundManager.h"

#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"

namespace hexpop {

void BackgroundManager::Start() {
    if (!backround) backround = GetComponent<hx::SpriteRenderer>();
    if (LevelLoader::instance().CurrentLevel) {
        ShowLevelBackground();
        return;
    }
    // Told once, when the level is chosen.
    waiting_ = true;
    hx::Ref<BackgroundManager> self(this);
    LevelLoader::OnLevelLoaded().push_back([self] {
        if (self) self->OnLevelLoaded();
    });
}

void BackgroundManager::OnLevelLoaded() {
    if (!waiting_) return;
    waiting_ = false;
    ShowLevelBackground();
}

void BackgroundManager::ShowLevelBackground() {
    const auto& level = LevelLoader::instance().CurrentLevel;
    if (level && !level->background.empty() && backround) backround->SetSprite(level->background);
}

}  // namespace hexpop

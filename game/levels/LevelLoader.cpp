/*
 * Picks the level to play, either from the stored keys or as the caller hands it over, and keeps
 * it in CurrentLevel, which other code reads through the hooks set here. Loads by number and by
 * name both go through LoadPath and overwrite CurrentLevel even with null, so a failed load also
 * drops the level held before.
 */
#include "game/levels/LevelLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/prefs/Prefs.h"
#include "game/levels/Level.h"
#include "game/system/GameHooks.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

namespace {
struct LevelLoadedSubscribers {
    std::vector<std::function<void()>> list;
};
}  // namespace

std::vector<std::function<void()>>& LevelLoader::OnLevelLoaded() {
    return hx::Service<LevelLoadedSubscribers>().list;
}

std::shared_ptr<const Level> LevelLoader::LoadPath(const std::string& path) {
    std::shared_ptr<const Level> level = hx::Engine::Current().records().Load<Level>(path);
    if (!level) hx::Log::Error("Level could not be loaded: " + path);
    return level;
}

std::shared_ptr<const Level> LevelLoader::LoadLevel(int num) {
    CurrentLevel = LoadPath(kNumberPrefix + std::to_string(num));
    return CurrentLevel;
}

std::shared_ptr<const Level> LevelLoader::LoadLevelByName(const std::string& name) {
    CurrentLevel = LoadPath(kNamePrefix + name);
    return CurrentLevel;
}

std::shared_ptr<const Level> LevelLoader::LoadLevel(std::shared_ptr<const Level> levelToLoad) {
    CurrentLevel = std::move(levelToLoad);
    if (CurrentLevel) return CurrentLevel;
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    std::string name = prefs.GetString(StoredKeys::OpenLevelName, "");
    if (!name.empty()) {
        // Deleted even when the record fails, so that a bad name cannot stick.
        prefs.DeleteKey(StoredKeys::OpenLevelName);
        // The result can be dropped: the call stores it in CurrentLevel, which is tested below.
        LoadLevelByName(name);
    } else {
        LoadLevel(prefs.GetInt(StoredKeys::OpenLevel, 1));
    }
    // Subscribers read the level at once: nobody is told of a failed load.
    if (CurrentLevel) {
        // The loop walks a copy, so a subscriber added meanwhile is first called at the next load.
        auto subscribers = OnLevelLoaded();  // a subscriber may subscribe another
        for (auto& s : subscribers)
            if (s) s();
    }
    return CurrentLevel;
}

void LevelLoader::InstallHooks() {
    GameHooks& hooks = GameHooks::Get();
    hooks.currentLevel = []() -> const Level* { return instance().CurrentLevel.get(); };
    hooks.resetLevelLoader = [] { ResetInstance(); };
    // The pointer type is spelled out because a bare {} would select the int overload and ask for
    // level 0.
    hooks.loadLevel = [] { instance().LoadLevel(std::shared_ptr<const Level>{}); };
}

}  // namespace hexpop

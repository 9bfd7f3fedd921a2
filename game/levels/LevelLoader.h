#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"

namespace hexpop {

class Level;

// Chooses the level to play and holds it. Reset on every entry into the game scene, so the
// level is chosen again from the stored keys each time.
class LevelLoader : public Singleton<LevelLoader> {
public:
    static constexpr const char* kNumberPrefix = "Levels/Level_";
    static constexpr const char* kNamePrefix = "Levels/";

    // The level being played or previewed; none before a load or after a failed one.
    std::shared_ptr<const Level> CurrentLevel;

    // Told when a level was chosen from the stored keys. Outlives resets of the loader (one
    // list per engine).
    static std::vector<std::function<void()>>& OnLevelLoaded();

    // "Levels/Level_<num>"; none (and an error) when it is missing or broken.
    std::shared_ptr<const Level> LoadLevel(int num);
    // A level passed in is stored as it is and notifies nobody. None chooses by the stored
    // keys: a non-empty "OpenLevelName" loads "Levels/<name>" once (the key is deleted),
    // otherwise "OpenLevel" (default 1) is loaded by number.
    std::shared_ptr<const Level> LoadLevel(std::shared_ptr<const Level> levelToLoad);
    std::shared_ptr<const Level> LoadLevelByName(const std::string& name);

    // Fills the frame's hooks: current level, reset, load by the stored keys.
    static void InstallHooks();

private:
    std::shared_ptr<const Level> LoadPath(const std::string& path);
};

}  // namespace hexpop

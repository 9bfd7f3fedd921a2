#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hexpop {

class GameManager;
class Level;

// Where the frame reaches the parts of the game built above it (level loading, the play
// loop, boosts, the map, the payment layer). Each module fills its entries when the game is
// wired (app/GameSetup); an empty entry means the module is not part of this build, and the
// frame goes on without it. Lives in the engine's services, so a fresh engine starts empty.
struct GameHooks {
    // Level loader: the current level (none before a level is loaded), reset, load the
    // level chosen by the stored keys.
    std::function<const Level*()> currentLevel;
    std::function<void()> resetLevelLoader;
    std::function<void()> loadLevel;

    // Game manager start-up: boosts, tween capacity (tweens, sequences).
    std::function<void()> initBoosts;
    std::function<void(int, int)> setTweenCapacity;

    // Game scene entry, after the level is loaded: reset the per-level singletons and start
    // the level (InitManagers), in registration order.
    std::vector<std::function<void()>> initManagers;

    // The map: subscribe and unsubscribe the avatar-complete handler; open a level's menu.
    std::function<void(std::function<void(int)>)> subscribeAvatarComplete;
    std::function<void()> unsubscribeAvatarComplete;
    std::function<void(int)> openLevelOnMap;

    // The payment layer's charge notifications (product id of the charged package).
    std::function<void(GameManager&)> subscribeCharges;
    std::function<void(GameManager&)> unsubscribeCharges;

    static GameHooks& Get();
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/PressFields.h"

namespace hx {
class GameObject;
class Transform;
}  // namespace hx

namespace hexpop {

class LevelPin;

// The level map: opens the pins up to the highest level reached and shows their stars,
// marks the newest one, walks the avatar there and opens a level's play menu.
class MapManager : public SingletonBehaviour<MapManager>, public hx::IPressFields {
public:
    hx::Ref<hx::GameObject> avatar;
    // The open pins in level order, built when the map starts.
    std::vector<hx::Ref<LevelPin>> openedLevels;
    // Told the level number when the avatar has arrived at the newest pin.
    Event<int> OnAvatarComplete;
    std::string circleTemplate;
    hx::Ref<hx::Transform> levelsGrid;
    // Told where the newest open pin is (world position) when the map starts. Per engine.
    static Event<hx::Vec2>& OnLastLevelPosition();

    // Every pin of the map in level order, open or locked.
    std::vector<hx::Ref<LevelPin>> pins;
    // The marker built on the newest open pin.
    hx::Ref<hx::GameObject> marker;
    float avatarWalkSeconds = 1;

    // Stores number as "OpenLevel" and opens its play menu (unless one is open already);
    // the menu's Continue starts the game scene.
    void OpenLevel(int number);
    // Puts the avatar on the second newest open pin and walks it to the newest (told through
    // OnAvatarComplete); with one open pin it just stands there.
    void MoveAvatar();
    void MoveAvatarToLevel(LevelPin* pin, float duration, std::function<void()> completion);
    void AvatarComplete(int number);

    bool isAvatarWalking() const { return walking_; }

    // Lets the game frame subscribe to the avatar and open levels on the map.
    static void InstallHooks();

    void Start() override;
    // openedLevels[i] and pins[i]: a press is a tap on the pin.
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    hx::Routine WalkWhenShown(LevelPin* to);
    bool walking_ = false;
};

}  // namespace hexpop

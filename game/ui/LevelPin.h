#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace hx {
class GameObject;
class Text;
class Transform;
}  // namespace hx

namespace hexpop {

// One level on the map: its number, the stars earned, a lock while the level is not open.
// A tap on an open pin opens the play menu of its level.
class LevelPin : public hx::Component, public hx::IPointerClickHandler {
public:
    int number = 1;
    hx::Ref<hx::GameObject> lockObj;
    hx::Ref<hx::Transform> starsGrid;
    std::string starTemplate;
    hx::Ref<hx::Transform> avatarPivot;
    hx::Ref<hx::Text> numberLabel;
    bool isLocked = false;

    void Lock();
    void UnLock();
    // Opens the play menu of this level unless the pin is locked.
    void MouseDown();
    // One earned star per star score of the level that score reaches; a level record that is
    // missing shows none, with an error.
    void SetScore(int score);

    void OnEnable() override;
    void OnPointerClick(hx::PointerEventData& data) override;
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace hexpop {

class Level;

// Shows the moves or the time variant of a display according to the loaded level's mode.
class ObjectSwitcherGameMode : public hx::Component {
public:
    std::vector<std::function<void(bool)>> OnMovesMode;
    std::vector<std::function<void(bool)>> OnTimeMode;

    void OnEnable() override;
    void OnDisable() override;

    void OnLevelLoaded(const Level* level);
};

}  // namespace hexpop

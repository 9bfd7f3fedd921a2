#pragma once

#include "game/ui/Label.h"

namespace hexpop {

// "Level " and the level chosen to play (the stored "OpenLevel").
class LevelLabel : public Label {
public:
    void OnEnable() override;
};

}  // namespace hexpop

#pragma once

#include "game/ui/Label.h"

namespace hexpop {

// The player's lives, kept up to date while shown.
class LifeLabel : public Label {
public:
    // Shows the life resource's current amount (the argument is the notification's).
    void UpdateLabel(int);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexpop

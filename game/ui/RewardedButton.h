#pragma once

#include "game/ui/CustomButton.h"

namespace hexpop {

// The button of a rewarded advertisement: hidden until an advertisement can be offered.
class RewardedButton : public CustomButton {
public:
    void Awake() override;
};

}  // namespace hexpop

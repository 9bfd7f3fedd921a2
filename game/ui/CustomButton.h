#pragma once

#include "engine/ui/Button.h"

namespace hexpop {

// The button of every screen of the game: a click plays the click sound, and further clicks
// are ignored for cooldownTime seconds, so a double tap never buys, starts or closes twice.
// It shows no tint of its own when pressed.
class CustomButton : public hx::Button {
public:
    bool isClicked = false;
    float cooldownTime = 2.0f;

    // Ignored while the cooldown runs; otherwise the listeners, the sound, and the cooldown.
    void Click() override;

    // Recipe keys of a button and "cooldownTime".
    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    // A button whose own click deactivated it is not left locked when it comes back.
    void OnEnable() override;

private:
    hx::Routine Cooldown();
};

}  // namespace hexpop

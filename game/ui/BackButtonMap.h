#pragma once

#include "engine/ui/PressFields.h"
#include "game/ui/CustomButton.h"

namespace hexpop {

// The map's way back to the title scene (the back key does the same with no popup open).
class BackButtonMap : public CustomButton, public hx::IPressFields {
public:
    void Start() override;
    // Pressed as itself: "press BackButtonMap".
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    int listener_ = 0;
};

}  // namespace hexpop

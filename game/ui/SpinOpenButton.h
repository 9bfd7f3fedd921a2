#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class GameObject;
}  // namespace hx

namespace hexpop {

// The map's button to the lucky wheel, marked while the free spin is still waiting.
class SpinOpenButton : public hx::Component, public hx::IPressFields {
public:
    hx::Ref<hx::Button> spinButton;
    hx::Ref<hx::GameObject> freeSpinLabel;

    // The button on a canvas of its own over the map, at its lower left.
    static SpinOpenButton* BuildOverlay();

    void OnEnable() override;
    void OpenSpin();
    void CheckFree();
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    int spinKey_ = -1;
};

}  // namespace hexpop

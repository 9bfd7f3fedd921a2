#pragma once

#include "engine/core/Object.h"
#include "game/ui/CustomButton.h"

namespace hx {
class Text;
}

namespace hexpop {

// A buy button with a "+" among its children that shows whether the button can be pressed:
// dark when it can, grey when it cannot.
class PlusBuyButton : public CustomButton {
public:
    static constexpr hx::Color kInteractableColor{59 / 255.0f, 53 / 255.0f, 63 / 255.0f, 1};
    static constexpr hx::Color kDisabledColor{135 / 255.0f, 133 / 255.0f, 136 / 255.0f, 1};

    hx::Ref<hx::Text> plusIcon;

    void OnEnable() override;
    // Colours plusIcon with the answer each time it is asked.
    bool IsInteractable() const override;
};

}  // namespace hexpop

#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/PressFields.h"
#include "game/ui/Label.h"

namespace hx {
class Button;
}

namespace hexpop {

// The player's coins, kept up to date while shown; its buy button opens the coin shop.
class CoinsLabel : public Label, public hx::IPressFields {
public:
    hx::Ref<hx::Button> buyButton;
    hx::Tween doPunchScale;
    std::string coisTextTemplate;

    void UpdateLabel(int count);
    // Opens the coin shop.
    void Buy();

    void OnEnable() override;
    void OnDisable() override;
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    int buyListener_ = -1;
};

}  // namespace hexpop

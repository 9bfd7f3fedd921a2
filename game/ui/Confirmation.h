#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
}

namespace hexpop {

// A yes-or-no question; its close button answers No.
class Confirmation : public Popup {
public:
    hx::Ref<hx::Button> yesButton;

    void Yes();
    void No();

    void OnEnable() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int yesKey_ = -1;
    int closeKey_ = -1;
};

}  // namespace hexpop

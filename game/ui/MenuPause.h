#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
}

namespace hexpop {

// The pause menu of a level: play on (its close button), start the level again, or leave
// for the map after a confirmation.
class MenuPause : public Popup {
public:
    hx::Ref<hx::Button> mapButton;
    hx::Ref<hx::Button> restartButton;

    void Play();
    void Restart();
    // Asks first; the pause menu waits under the question.
    void GoToMap();
    // Yes leaves for the map; No comes back to this menu.
    void ConfirmExit(EPopupResult answer);

    void OnEnable() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int closeKey_ = -1;
    int mapKey_ = -1;
    int restartKey_ = -1;
};

}  // namespace hexpop

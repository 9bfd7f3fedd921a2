#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
}

namespace hexpop {

class BoostGUI;

// The play menu of a level chosen on the map: its number, its targets (and the boosts that
// can be taken into it), and the play button that starts it while a life is left.
class MenuPlay : public Popup {
public:
    // The level shown: the stored "OpenLevel".
    int num = 0;
    hx::Ref<hx::Button> playButton;
    // The boost buttons that spend a boost for the level before it starts.
    std::vector<hx::Ref<BoostGUI>> boosts;

    // With a life: the level starts once the menu has gone. Without: the life shop opens
    // over the menu, which stays.
    void StartGame();

    void OnEnable() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int playKey_ = -1;
};

}  // namespace hexpop

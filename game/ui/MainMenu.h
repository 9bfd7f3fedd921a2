#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

// The title scene "main": the menu background, the "Hexpop" logo over a small cluster of
// balls, the player's coins and lives, and the big play button that opens the map.
class MainMenu : public hx::Component, public hx::IPressFields {
public:
    static constexpr const char* kCanvasName = "TitleCanvas";

    // Builds the whole screen under a new root canvas and returns its component.
    static MainMenu* Build();

    hx::Ref<hx::Button> playButton;
    hx::Ref<hx::Text> coinsLabel;
    hx::Ref<hx::Text> livesLabel;

    // The play button: loads the map once (later taps are ignored while it loads).
    void StartGame();

    void Start() override;
    void Update() override;
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    float pulse_ = 0;
    bool leaving_ = false;
};

}  // namespace hexpop

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

// The "map" scene until the level map exists: it says so, and offers one button per shipped
// level (storing "OpenLevel" and loading "game") and a way back to the title.
class MapPlaceholder : public hx::Component, public hx::IPressFields {
public:
    static constexpr const char* kCanvasName = "MapCanvas";

    static MapPlaceholder* Build();

    void Update() override;
    void DeclarePressFields(hx::PressFields& fields) override;

    // Plays level number (stores it as "OpenLevel", loads "game"); later taps are ignored
    // while the scene changes.
    void OpenLevel(int number);
    void Back();

    // The numbers of the shipped levels: "Levels/Level_1" … up to the first one missing.
    static std::vector<int> ShippedLevels();

    std::vector<hx::Ref<hx::Button>> levelButtons;
    hx::Ref<hx::Button> backButton;
    hx::Ref<hx::Text> coinsLabel;
    hx::Ref<hx::Text> livesLabel;

private:
    bool leaving_ = false;
};

}  // namespace hexpop

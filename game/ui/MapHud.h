#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

class BackButtonMap;
class CustomButton;
class LifeTimerHandler;
class LifeTimerLabel;

// What stays on screen over the scrolling map: the coins with the plus that opens the coin
// shop, the lives with the time to the next one and the button to buy more, and the way back
// to the title.
class MapHud : public hx::Component, public hx::IPressFields {
public:
    hx::Ref<hx::Text> coinsLabel;
    hx::Ref<CustomButton> buyCoinsButton;
    hx::Ref<hx::Text> livesLabel;
    hx::Ref<LifeTimerLabel> lifeTimer;
    hx::Ref<LifeTimerHandler> lifeButton;
    hx::Ref<BackButtonMap> backButton;

    static MapHud* Build(const std::string& canvasName);

    // The packages the game server sells, until the coin shop's packages are paid for here.
    hx::Ref<hx::Button> buyCoinsEntry;

    void OnEnable() override;
    void OnDisable() override;
    // "press MapHud.buyCoinsButton".
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    void ShowCoins(int coins);
    void ShowLives(int lives);
};

}  // namespace hexpop

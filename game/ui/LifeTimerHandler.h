#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
}

namespace hexpop {

class Life;

// The button beside the lives that opens the life shop; it can be pressed only while lives
// are missing.
class LifeTimerHandler : public hx::Component, public hx::IPressFields {
public:
    hx::Ref<hx::Button> buyLifeButton;
    int gameSettingsMaxLife = 5;

    void UpdateButton(int lives);
    void BuyLife();

    void OnEnable() override;
    void OnDisable() override;
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    std::shared_ptr<hexpop::Life> life_;
    int clickListener_ = 0;
};

}  // namespace hexpop

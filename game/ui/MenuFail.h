#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

// The fail menu, after the continue offer was refused: the score, try again, or the map.
class MenuFail : public Popup {
public:
    hx::Ref<hx::Text> scoreText;
    hx::Ref<hx::Button> againButton;

    void GoMap();
    void Again();

    void OnEnable() override;
    // The swish, then the failed sound 0.2 s later.
    void ShowAnimationSound() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    hx::Routine FailedSound();

    int againKey_ = -1;
    int closeKey_ = -1;
};

}  // namespace hexpop

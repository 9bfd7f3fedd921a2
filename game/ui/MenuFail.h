#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
class CanvasGroup;
class Text;
}  // namespace hx

namespace hexpop {

// The fail menu, after the continue offer was refused: the score, try again, or the map.
class MenuFail : public Popup {
public:
    hx::Ref<hx::Text> scoreText;
    hx::Ref<hx::Button> againButton;
    hx::Ref<hx::Button> closeButton;
    hx::Ref<hx::CanvasGroup> canvasGroup;

    void GoMap();
    void Again();

    void OnEnable() override;
    void Update() override;
    void OnBackKey() override;
    void ShowAnimationSound() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    hx::Routine FailedSound();

    int againKey_ = -1;
    int closeKey_ = -1;
};

}  // namespace hexpop

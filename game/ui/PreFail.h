#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
class CanvasGroup;
class Text;
}  // namespace hx

namespace hexpop {

// The continue offer when a level is lost: more moves (or seconds in a time level) for
// GameSettings.continuePrice coins; time levels show PreFailTime, the same offer with a
// template of its own. Its close action decides: Continue resumes play, Cancel
// opens the fail menu.
class PreFail : public Popup {
public:
    hx::Ref<hx::Button> continueButton;
    hx::Ref<hx::Button> closeButton;
    hx::Ref<hx::Text> amountMovesText;
    // At least two labels showing "+" and the amount.
    std::vector<hx::Ref<hx::Text>> amoutMoves;
    // The price inside the continue button.
    hx::Ref<hx::Text> priceText;
    hx::Ref<hx::CanvasGroup> canvasGroup;

    // Moves (or seconds) the continue adds, and whether they are seconds.
    int Amount() const { return amount_; }
    bool IsTimeOffer() const { return time_; }

    // Spends the price; without enough coins the coin shop is asked for and the offer stays.
    void KeepPlaying();
    void Continue();
    void RefuseToContinue();
    // The spend effect: the coinsSpend clip and "FX/CoinsSpendFX" at a point.
    void ShowCoinsSpendFX(hx::Vec3 position);

    void OnEnable() override;
    void Update() override;
    void OnBackKey() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int amount_ = 0;
    bool time_ = true;
    int clickKey_ = -1;
    int closeKey_ = -1;
};

}  // namespace hexpop

#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

// The continue offer when a level is lost: more moves (or seconds in a time level) for
// GameSettings.continuePrice coins, with the player's coins in sight; time levels show
// PreFailTime, the same offer with a template of its own. Its close action decides: Continue
// resumes play, Cancel opens the fail menu.
class PreFail : public PopupWithCurrencyLabel {
public:
    hx::Ref<hx::Button> continueButton;
    hx::Ref<hx::Text> amountMovesText;
    // At least two labels showing "+" and the amount.
    std::vector<hx::Ref<hx::Text>> amoutMoves;
    // The price inside the continue button (the button's first text when none is given).
    hx::Ref<hx::Text> priceText;

    // Moves (or seconds) the continue adds, and whether they are seconds.
    int Amount() const { return amount_; }
    bool IsTimeOffer() const { return time_; }

    // Spends the price; without enough coins the coin shop is asked for and the offer stays.
    void KeepPlaying();
    void Continue();
    void RefuseToContinue();

    void OnEnable() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int amount_ = 0;
    bool time_ = true;
    int continueKey_ = -1;
    int closeKey_ = -1;
};

}  // namespace hexpop

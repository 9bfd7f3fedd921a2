#pragma once

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class Button;
class Transform;
}  // namespace hx

namespace hexpop {

// The life shop: every life back at once for refillLifeCost coins, or the time to the next
// free one. Its result is Continue once lives were bought.
class LifeShop : public PopupWithCurrencyLabel {
public:
    // Its first text shows the price.
    hx::Ref<hx::Button> buyLifeButton;
    // Where the bought lives fly from to the panel.
    hx::Ref<hx::Transform> iconPos;

    // Pays refillLifeCost and fills the lives; with too few coins the coin shop opens over
    // this one and nothing is spent.
    void BuyLife();
    // Fills the lives to their maximum and lets them fly to the panel half a second later.
    void GetLife();
    // The lives fly from iconPos to the panel; the shop closes when they land.
    void AnimLife();

    void OnEnable() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    hx::Routine AnimLifeSoon();

    int buyKey_ = -1;
    bool bought_ = false;
};

}  // namespace hexpop

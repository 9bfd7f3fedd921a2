/*
 * Sells a full set of lives for coins inside a popup. The buy button leads to BuyLife, which
 * checks the shop, the life count and the payment in that order before GetLife grants the lives. A
 * delayed routine then flies them to the top panel and closes the popup. The lives are granted
 * before the flight, so the animation is for show only.
 */
#include "game/ui/LifeShop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/system/GameManager.h"
#include "game/ui/TopPanel.h"

namespace hexpop {

void LifeShop::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    Bind(buyLifeButton, buyKey_, &LifeShop::BuyLife);
    const GameManager* gm = GameManager::instance();
    if (!gm || !buyLifeButton) return;
    if (auto* price = buyLifeButton->GetComponentInChildren<hx::Text>(true))
        price->SetText(std::to_string(gm->GameSettings().refillLifeCost));
}

void LifeShop::BuyLife() {
    // bought_ blocks a second payment during the half second and the flight in which the shop is
    // still open after a purchase.
    if (isClosing() || bought_) return;
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->coins || !gm->life) return;
    // Lives that refilled while the shop was open are not sold again.
    if (gm->life->Resource >= gm->GameSettings().MaxLife) {
        result = EPopupResult::Continue;
        Close();
        return;
    }
    // Too few coins: Consume has opened the coin shop over this one.
    if (!gm->coins->Consume(gm->GameSettings().refillLifeCost)) return;
    if (buyLifeButton) ShowCoinsSpendFX(buyLifeButton->transform().position());
    GetLife();
}

void LifeShop::GetLife() {
    bought_ = true;
    StartCoroutine(AnimLifeSoon());
    if (GameManager* gm = GameManager::instance(); gm && gm->life)
        gm->life->Set(gm->life->DefaultValue());
    result = EPopupResult::Continue;
}

hx::Routine LifeShop::AnimLifeSoon() {
    co_await hx::WaitForSecondsRealtime(0.5f);
    AnimLife();
}

void LifeShop::AnimLife() {
    // The flight may outlast the shop, so the callback holds a reference that it tests before
    // closing.
    hx::Ref<LifeShop> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    TopPanel* panel = topPanel.Get();
    // Without a visible panel no landing would call back, so the shop closes here directly.
    if (!panel || !panel->gameObject().activeInHierarchy()) {
        close();
        return;
    }
    const hx::Vec3 from = iconPos ? iconPos->position() : transform().position();
    panel->AnimateLife(from, "", close);
}

void LifeShop::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("LifeShop").Field("buyLifeButton", buyLifeButton);
}

}  // namespace hexpop

/*
 * Shows the offer to continue a lost level for coins and turns the player's answer into the
 * popup's result. OnEnable picks the amount, fills the texts and binds the buttons; the continue
 * button leads to KeepPlaying, which takes the price and then calls Continue. Both answers set
 * result before Close, so that it is in place when the closing is handled.
 */
#include "game/ui/PreFail.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"

namespace hexpop {

void PreFail::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    auto* gm = GameManager::instance();
    GameSettings defaults;
    // defaults lives as long as this reference, so the settings stay readable without a
    // GameManager.
    const GameSettings& settings = gm ? gm->GameSettings() : defaults;
    GameHooks& hooks = GameHooks::Get();
    const Level* level = hooks.currentLevel ? hooks.currentLevel() : nullptr;
    // Without a level the offer is the time one.
    time_ = !level || level->levelMode != ELevelMode::Moves;
    // With a movesContinue of 5, a moves level offers "+5 bubbles" and its labels read "+5".
    amount_ = time_ ? settings.timeContinue : settings.movesContinue;
    const std::string amount = std::to_string(amount_);
    if (amountMovesText)
        amountMovesText->SetText(
            time_ ? "Continue with <color=#FFFF70>+" + amount + "</color> seconds extra?"
                  : "Continue with <color=#FFFF70>+" + amount + "</color> bubbles?");
    // Fills the first two labels at most; null entries are skipped and further ones keep their
    // text.
    for (size_t i = 0; i < amoutMoves.size() && i < 2; ++i)
        if (amoutMoves[i]) amoutMoves[i]->SetText("+" + amount);
    if (!priceText && continueButton)
        priceText = continueButton->GetComponentInChildren<hx::Text>();
    if (priceText) priceText->SetText(std::to_string(settings.continuePrice));
    Bind(continueButton, continueKey_, &PreFail::KeepPlaying);
    Bind(closeButton, closeKey_, &PreFail::RefuseToContinue);
}

void PreFail::KeepPlaying() {
    // A second tap while the popup is closing would otherwise pay again.
    if (isClosing()) return;
    auto* gm = GameManager::instance();
    if (!gm || !gm->coins) return;
    // Consume opens the coin shop itself when the coins are short; the offer stays open
    // and the player may try again after buying.
    if (gm->coins->Consume(gm->GameSettings().continuePrice)) Continue();
}

void PreFail::Continue() {
    // The effect is parented beside the popup, so the Close that follows does not take it away.
    if (continueButton) ShowCoinsSpendFX(continueButton->transform().position());
    result = EPopupResult::Continue;
    Close();
}

void PreFail::RefuseToContinue() {
    result = EPopupResult::Cancel;
    Close();
}

void PreFail::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("PreFail").Field("continueButton", continueButton);
}

}  // namespace hexpop

#include "game/ui/PreFail.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/popup/UiSounds.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"

namespace hexpop {

void PreFail::OnEnable() {
    Popup::OnEnable();
    auto* gm = GameManager::instance();
    GameSettings defaults;
    const GameSettings& settings = gm ? gm->GameSettings() : defaults;
    GameHooks& hooks = GameHooks::Get();
    const Level* level = hooks.currentLevel ? hooks.currentLevel() : nullptr;
    // Without a level the offer is the time one.
    time_ = !level || level->levelMode != ELevelMode::Moves;
    amount_ = time_ ? settings.timeContinue : settings.movesContinue;
    const std::string amount = std::to_string(amount_);
    if (amountMovesText)
        amountMovesText->SetText(
            time_ ? "Continue with <color=#FFFF70>+" + amount + "</color> seconds extra?"
                  : "Continue with <color=#FFFF70>+" + amount + "</color> bubbles?");
    for (size_t i = 0; i < amoutMoves.size() && i < 2; ++i)
        if (amoutMoves[i]) amoutMoves[i]->SetText("+" + amount);
    if (priceText) priceText->SetText(std::to_string(settings.continuePrice));

    hx::Ref<PreFail> self(this);
    if (continueButton) {
        continueButton->onClick.RemoveListener(clickKey_);
        clickKey_ = continueButton->onClick.AddListener([self] {
            if (self) self->KeepPlaying();
        });
    }
    if (closeButton) {
        closeButton->onClick.RemoveListener(closeKey_);
        closeKey_ = closeButton->onClick.AddListener([self] {
            if (self) self->RefuseToContinue();
        });
    }
}

void PreFail::KeepPlaying() {
    if (isClosing()) return;
    auto* gm = GameManager::instance();
    if (!gm || !gm->coins) return;
    // Consume opens the coin shop itself when the coins are short; the offer stays open
    // and the player may try again after buying.
    if (gm->coins->Consume(gm->GameSettings().continuePrice)) Continue();
}

void PreFail::Continue() {
    if (continueButton) ShowCoinsSpendFX(continueButton->transform().position());
    result = EPopupResult::Continue;
    Close();
}

void PreFail::RefuseToContinue() {
    if (isClosing()) return;
    result = EPopupResult::Cancel;
    Close();
}

void PreFail::ShowCoinsSpendFX(hx::Vec3 position) {
    UiSounds::Play("coinsSpend");
    auto& templates = hx::Engine::Current().templates();
    if (!templates.Has("FX/CoinsSpendFX")) return;
    if (hx::GameObject* fx = templates.Instantiate("FX/CoinsSpendFX", transform().parent())) {
        fx->transform().SetPosition(position);
        fx->transform().SetLocalScale({1, 1, 1});
    }
}

void PreFail::Update() {
    Popup::Update();
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void PreFail::OnBackKey() {
    if (closeButton) closeButton->Click();
}

void PreFail::DeclareFields(hx::PressFields& fields) {
    fields.Class("PreFail")
        .Field("continueButton", continueButton)
        .Field("closeButton", closeButton);
}

}  // namespace hexpop

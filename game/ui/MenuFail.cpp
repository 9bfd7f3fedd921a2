/*
 * Turns the end of a lost level into a choice between the map and another try. Each handler stores
 * its action in OnCloseAction and then closes, so the scene change or restart belongs to the
 * popup's closing and not to the click.
 */
#include "game/ui/MenuFail.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/clearing/ScoreManager.h"
#include "game/popup/UiSounds.h"
#include "game/system/GameManager.h"
#include "game/system/SceneLoader.h"

namespace hexpop {

void MenuFail::OnEnable() {
    Popup::OnEnable();
    Bind(closeButton, closeKey_, &MenuFail::GoMap);
    Bind(againButton, againKey_, &MenuFail::Again);
    auto* scores = ScoreManager::instance();
    const int score = scores ? scores->score : 0;
    if (scoreText)
        scoreText->SetText("Score: <color=#FFFFFF>" + std::to_string(score) + "</color>");
}

void MenuFail::GoMap() {
    OnCloseAction = [](EPopupResult) {
        if (auto* loader = SceneLoader::instance()) loader->GoToMap();
    };
    Close();
}

void MenuFail::Again() {
    // Once closing has begun, a late click must not replace the action already chosen.
    if (isClosing()) return;
    OnCloseAction = [](EPopupResult) {
        if (auto* gm = GameManager::instance()) gm->RestartLevel();
    };
    Close();
}

void MenuFail::ShowAnimationSound() {
    Popup::ShowAnimationSound();
    StartCoroutine(FailedSound());
}

hx::Routine MenuFail::FailedSound() {
    // Counted in real time, so the delay passes even while game time stands still.
    co_await hx::WaitForSecondsRealtime(0.2f);
    UiSounds::Play("failed");
}

void MenuFail::DeclareFields(hx::PressFields& fields) {
    fields.Class("MenuFail").Field("againButton", againButton);
}

}  // namespace hexpop

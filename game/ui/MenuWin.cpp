/*
 * Presents a won level as a timed sequence and then leads on. Enabling hides the stars and takes
 * the score; when the show animation has ended, a coroutine lights the earned stars, then the
 * glitters, and finally starts the idle motion. All waits run on real time. The buttons pick what
 * the close action does: replay, the next level or the map.
 */
#include "game/ui/MenuWin.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/clearing/ScoreManager.h"
#include "game/levels/Level.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/GameSettings.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

namespace {
// Null when the hook isn't set or has no level to give; callers then show no stars or take the way
// to the map.
const Level* CurrentLevel() {
    GameHooks& hooks = GameHooks::Get();
    return hooks.currentLevel ? hooks.currentLevel() : nullptr;
}
}  // namespace

// A score equal to a threshold counts: 200 against {100, 200, 300} gives 2. The order of the
// thresholds doesn't matter here.
int MenuWin::StarsFor(int score, const std::vector<int>& thresholds) {
    return static_cast<int>(
        std::count_if(thresholds.begin(), thresholds.end(), [score](int t) { return score >= t; }));
}

void MenuWin::OnEnable() {
    Popup::OnEnable();
    Bind(play, playKey_, &MenuWin::GoMap);
    Bind(closeButton, closeKey_, &MenuWin::GoMap);
    Bind(restart, restartKey_, &MenuWin::RestartLevel);
    // MenuCompleteCor lights only inactive stars, so they have to start hidden.
    for (size_t i = 0; i < stars.size() && i < 3; ++i)
        if (stars[i]) stars[i]->SetActive(false);
    auto* scores = ScoreManager::instance();
    score_ = scores ? scores->score : 0;
    if (scoreText) scoreText->SetText(std::to_string(score_));
}

void MenuWin::AfterShowAnimation() {
    Popup::AfterShowAnimation();
    AnimateStars();
}

void MenuWin::AnimateStars() {
    StartCoroutine(MenuCompleteCor());
}

hx::Routine MenuWin::MenuCompleteCor() {
    float length = 0;
    static const std::vector<int> kNone;
    const Level* level = CurrentLevel();
    // A copy, because the coroutine sleeps between stars and the level may not outlive those
    // waits.
    const std::vector<int> thresholds = level ? level->stars : kNone;
    for (size_t i = 0; i < thresholds.size() && i < stars.size(); ++i) {
        hx::Ref<hx::GameObject> star = stars[i];
        if (score_ >= thresholds[i] && star && !star->activeSelf()) {
            star->SetActive(true);
            StartCoroutine(PopIn(star));
            // Stays 0 when no star is lit, which skips the final wait for the last pop.
            length = kStarPopSeconds;
            co_await hx::WaitForSecondsRealtime(0.3f);
        }
    }
    for (auto& glitter : glitters) {
        if (glitter) glitter->SetActive(true);
        co_await hx::WaitForSecondsRealtime(0.3f);
    }
    if (length > 0) co_await hx::WaitForSecondsRealtime(length);
    StartCoroutine(PlayIdleAnimation());
}

// A lit star grows from nothing, overshoots a little and settles.
hx::Routine MenuWin::PopIn(hx::Ref<hx::GameObject> star) {
    float t = 0;
    while (star && t < kStarPopSeconds) {
        const float k = t / kStarPopSeconds;
        // Rises in a straight line to 1.2 at 70% of the time, then sinks to 1. With 0.4 s: 0.6 at
        // 0.14 s, 1.2 at 0.28 s, 1.1 at 0.34 s.
        const float s = k < 0.7f ? 1.2f * k / 0.7f : 1.2f - 0.2f * (k - 0.7f) / 0.3f;
        star->transform().SetLocalScale({s, s, 1});
        co_await hx::NextFrame();
        t += hx::Time::unscaledDeltaTime();
    }
    // The loop ends before k reaches 1, so the exact final size is set here.
    if (star) star->transform().SetLocalScale({1, 1, 1});
}

hx::Routine MenuWin::PlayIdleAnimation() {
    idle_ = true;
    const bool tweens = hx::Engine::Current().GetSubsystem<hx::TweenManager>() != nullptr;
    for (auto& star : stars) {
        // Unearned stars are passed over without a wait; the lit ones start 0.2 s apart, so they
        // pulse out of step.
        if (!star || !star->activeSelf()) continue;
        if (tweens)
            hx::DOPunchScale(star->transform(), {0.12f, 0.12f, 0}, 1.2f, 2)
                .SetLoops(-1)
                .SetUpdate(true)
                .SetLink(star.Get());
        co_await hx::WaitForSecondsRealtime(0.2f);
    }
}

void MenuWin::RestartLevel() {
    if (isClosing()) return;
    OnCloseAction = [](EPopupResult) {
        if (auto* gm = GameManager::instance()) gm->RestartLevel();
    };
    Close();
}

void MenuWin::GoMap() {
    Close();
    auto& engine = hx::Engine::Current();
    auto settings = engine.records().Load<GameSettings>(GameSettings::kPath);
    const Level* level = CurrentLevel();
    // The limit itself is excluded: with untilLevel 5, level 4 goes straight on and level 5
    // returns to the map. Missing settings or no level also mean the map.
    if (settings && settings->GoMapAfter.skipMap && level &&
        level->Number() < settings->GoMapAfter.untilLevel) {
        // Early levels follow one another without the map.
        engine.prefs().SetInt(StoredKeys::OpenLevel, engine.prefs().GetInt(StoredKeys::Level, 1));
        OnCloseAction = [](EPopupResult) {
            if (auto* loader = SceneLoader::instance()) loader->StartGameScene();
        };
    } else {
        OnCloseAction = [](EPopupResult) {
            if (auto* loader = SceneLoader::instance()) loader->GoToMap();
        };
    }
}

void MenuWin::DeclareFields(hx::PressFields& fields) {
    fields.Class("MenuWin").Field("play", play).Field("restart", restart);
}

}  // namespace hexpop

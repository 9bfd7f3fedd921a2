/*
 * Keeps a level's display in step with play. InitScoreAndTarget fills the star bar, lays out the
 * target cards and registers a controller for each target; UpdateScore and UpdateMoves then
 * refresh the counters. Awake prepares a paused pulse that UpdateMoves plays or rewinds as the
 * count crosses the warning threshold. Widgets are optional and are checked before use.
 */
#include "game/ui/GameUIManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/TargetContainerUI.h"
#include "game/play/TargetManager.h"
#include "game/play/TargetObjectController.h"
#include "game/play/TargetObjectUI.h"
#include "game/popup/UiSounds.h"
#include "game/shooting/Targetable.h"
#include "game/system/EventManager.h"
#include "game/system/GameManager.h"
#include "game/ui/ScoreBar.h"

namespace hexpop {

namespace {
// Wraps the event in a type of its own, by which the service lookup finds it.
struct MovesUpdatedEvent {
    Event<std::pair<int, bool>> event;
};
}  // namespace

Event<std::pair<int, bool>>& GameUIManager::OnMovesUpdated() {
    return hx::Service<MovesUpdatedEvent>().event;
}

std::string GameUIManager::FormatTime(int seconds) {
    // A negative time shows as 00:00, and 75 seconds as 01:15. Minutes are not capped at 59, and
    // even the largest int fits the buffer.
    seconds = std::max(seconds, 0);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

void GameUIManager::Awake() {
    HeadUpDisplay::Awake();
    if (IsDuplicate()) return;
    if (movesUI) {
        // Loops without end and is not killed automatically, so the one tween can be paused,
        // played and rewound again as the count changes.
        pulseSequence = hx::DOScale(movesUI->transform(), 1.5f, 1.5f)
                            .SetLoops(-1, hx::ELoopType::Yoyo)
                            .SetEase(hx::EEase::InOutSine)
                            .SetAutoKill(false)
                            .SetLink(this);
        pulseSequence.Pause();
    }
}

void GameUIManager::OnEnable() {
    // A key of -1 means no listener is attached, so enabling twice does not add a second one.
    if (pauseButton && pauseListener_ < 0)
        pauseListener_ = pauseButton->onClick.AddListener([] { GameUIManager::Pause(); });
}

void GameUIManager::OnDisable() {
    if (pauseButton && pauseListener_ >= 0) pauseButton->onClick.RemoveListener(pauseListener_);
    pauseListener_ = -1;
    if (pulseSequence) pulseSequence.Kill();
}

void GameUIManager::Pause() {
    // Pausing works only from Play, so a tap in another status, such as Win, leaves that status
    // alone.
    if (EventManager::GameStatus() == EStatus::Play) EventManager::SetGameStatus(EStatus::Pause);
}

void GameUIManager::InitScoreAndTarget(const std::vector<int>& stars, const Level& level,
                                       LevelManager* levelManager) {
    if (scoreBar) scoreBar->InitProgress(stars);
    std::vector<TargetObjectUI*> views;
    if (targetContainerUI) views = targetContainerUI->PrepareTargets(level.targets);
    // Must follow PrepareTargets, because the layout looks for the cards among the container's
    // children.
    LayoutTargets();
    auto* targets = TargetManager::instance();
    if (!targets) return;
    // Elements are made only for targets that ask for something; pair them by target, so a
    // target without an element does not take the next target's one.
    size_t next = 0;
    // With plain counts of 5, 0 and 3 there are two views: the first target takes views[0], the
    // second gets null and the third takes views[1]. A target without a view still gets its
    // controller.
    for (const Target& t : level.targets) {
        const bool hasView = (t.target && t.target->countFromField) || t.count != 0;
        TargetObjectUI* view = hasView && next < views.size() ? views[next++] : nullptr;
        const int index = Targetable::TargetIndexOf(t.target ? t.target->Template : std::string());
        targets->AddController(
            std::make_shared<TargetObjectController>(t, view, t.count, index, levelManager));
    }
}

void GameUIManager::LayoutTargets() {
    if (!targetContainerUI) return;
    hx::Transform& box = targetContainerUI->transform();
    std::vector<hx::Transform*> cards;
    for (hx::Transform* child : box.children())
        if (child->GetComponent<TargetObjectUI>()) cards.push_back(child);
    if (cards.empty()) return;
    // Three cards need 3 * 164 - 14 = 478 units. In a box 239 wide the scale is 0.5 and first is
    // -82, so the cards sit at -82, 0 and 82. With enough room the scale stays 1 and they sit at
    // -164, 0 and 164.
    const float step = kTargetWidth + kTargetGap;
    const float width = step * static_cast<float>(cards.size()) - kTargetGap;
    auto* rect = dynamic_cast<hx::RectTransform*>(&box);
    const float room = rect ? rect->rect().width : width;
    const float scale = width > room && width > 0 ? room / width : 1;
    const float first = -step * static_cast<float>(cards.size() - 1) / 2 * scale;
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetLocalPosition({first + step * scale * static_cast<float>(i), 0, 0});
        cards[i]->SetLocalScale({scale, scale, 1});
    }
}

void GameUIManager::UpdateScore(int score) {
    if (scoreUI) scoreUI->SetText(std::to_string(score));
    if (scoreBar) scoreBar->UpdateProgress(score);
}

void GameUIManager::Hide() {
    // Hides the counter's parent, so whatever else sits on that panel goes with it.
    if (movesUI)
        if (hx::Transform* panel = movesUI->transform().parent())
            panel->gameObject().SetActive(false);
}

void GameUIManager::UpdateMoves(int moves) {
    const EStatus status = EventManager::GameStatus();
    if (moves <= 0 && status == EStatus::Win) Hide();
    const auto& level = LevelLoader::instance().CurrentLevel;
    const bool timeMode = level && level->levelMode == ELevelMode::Time;
    if (movesUI) movesUI->SetText(timeMode ? FormatTime(moves) : std::to_string(moves));
    // These limits serve only when there is no GameManager to supply the settings.
    int threshold = timeMode ? 10 : 5;
    if (auto* gm = GameManager::instance())
        threshold = timeMode ? gm->GameplaySettings().warningTimeThreshold
                             : gm->GameplaySettings().warningMovesThreshold;
    // The limit itself counts as reached: with a threshold of 5, the warning starts at 5 moves
    // left.
    const bool reached = moves <= threshold;
    if (status == EStatus::Play && movesUI) {
        if (!reached) {
            movesUI->SetColor(hx::Color::White());
            // Moves gained back above the threshold return the counter to white and the pulse to
            // its start.
            if (pulseSequence && pulseSequence.IsPlaying()) pulseSequence.Rewind();
        } else {
            movesUI->SetColor(colorWarningMoves);
            if (pulseSequence && !pulseSequence.IsPlaying()) pulseSequence.Play();
            // The flag stays set when the count climbs back, so a second drop brings back the
            // colour and pulse without the sound.
            if (!soundPlayed) {
                soundPlayed = true;
                UiSounds::Play(timeMode ? "warningTime" : "warningMoves");
            }
        }
    }
    // Sent in any status and even without a counter on screen, so listeners do not depend on the
    // display.
    OnMovesUpdated().Invoke({moves, reached});
}

void GameUIManager::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("GameUIManager").Field("pauseButton", pauseButton).Field("boosts", boosts);
}

}  // namespace hexpop

#pragma once

#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PressFields.h"
#include "game/play/HeadUpDisplay.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

class BoostGUI;
class Level;
class LevelManager;
class ScoreBar;
class TargetContainerUI;

// The head-up display of a level: score, moves or time (pulsing when few are left), the
// star bar, the targets and the pause button.
class GameUIManager : public HeadUpDisplay, public hx::IPressFields {
public:
    // The width of a target's card and the gap between cards, in canvas units.
    static constexpr float kTargetWidth = 150;
    static constexpr float kTargetGap = 14;

    static GameUIManager* instance() {
        return dynamic_cast<GameUIManager*>(HeadUpDisplay::instance());
    }

    hx::Ref<hx::Text> scoreUI;
    hx::Ref<hx::Text> movesUI;
    hx::Ref<ScoreBar> scoreBar;
    hx::Ref<TargetContainerUI> targetContainerUI;
    hx::Ref<hx::Button> pauseButton;
    // The boost buttons of the level's screen, in their row's order.
    std::vector<hx::Ref<BoostGUI>> boosts;
    hx::Color colorWarningMoves{1, 0.3f, 0.2f, 1};
    hx::Tween pulseSequence;
    bool soundPlayed = false;

    // Told every change of the moves (or seconds) left: (moves, thresholdReached). Per engine.
    static Event<std::pair<int, bool>>& OnMovesUpdated();

    void InitScoreAndTarget(const std::vector<int>& stars, const Level& level,
                            LevelManager* levelManager) override;
    void UpdateScore(int score) override;
    void UpdateMoves(int moves) override;
    void Hide();
    static void Pause();
    // "mm:ss" of a number of seconds.
    static std::string FormatTime(int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    // The target cards side by side, centred in their box and shrunk together when there are
    // more than the box holds.
    void LayoutTargets();

    int pauseListener_ = -1;
};

}  // namespace hexpop

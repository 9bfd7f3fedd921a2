#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
class GameObject;
class Text;
}  // namespace hx

namespace hexpop {

// The win menu, after the level result has been saved: the stars the score earned, lit one
// by one, the score, and the way on (next level or the map) or a replay.
class MenuWin : public Popup {
public:
    // Time a star takes to pop in when it is lit.
    static constexpr float kStarPopSeconds = 0.4f;

    // Three star objects, lit in order of the level's thresholds.
    std::vector<hx::Ref<hx::GameObject>> stars;
    std::vector<hx::Ref<hx::GameObject>> glitters;
    std::vector<hx::Ref<hx::GameObject>> starEffets;
    hx::Ref<hx::Button> play;
    hx::Ref<hx::Button> restart;
    hx::Ref<hx::Text> scoreText;

    // The number of stars the score reaches (each threshold of the level met).
    static int StarsFor(int score, const std::vector<int>& thresholds);

    void AnimateStars();
    void GoMap();
    void RestartLevel();
    // True once the star sequence has reached the idle animation.
    bool IsIdle() const { return idle_; }

    void OnEnable() override;
    void AfterShowAnimation() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    hx::Routine MenuCompleteCor();
    hx::Routine PlayIdleAnimation();
    hx::Routine PopIn(hx::Ref<hx::GameObject> star);

    int score_ = 0;
    bool idle_ = false;
    int playKey_ = -1;
    int closeKey_ = -1;
    int restartKey_ = -1;
};

}  // namespace hexpop

#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/levels/Level.h"
#include "game/popup/Popup.h"
#include "game/shooting/LevelUtils.h"
#include "game/ui/TutorialSetup.h"

namespace hx {
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace hx

namespace hexpop {

class Ball;

// The tutorial of a level: a message, a pulsing hand on a ball that counts for the
// tutorial's target (the middle one of the lowest row that holds any), optionally the balls
// that matter lifted onto the "Tutorial" drawing layer, and the first ball forced when the
// setup names one. The player's first shot once the hand shows ends it: play goes on and
// the banner closes. It takes no taps, so the field below stays playable.
class TutorialBanner : public Popup {
public:
    hx::Ref<hx::Text> label;
    hx::Ref<hx::RectTransform> hand;
    TutorialSetup tutorialSetup;
    int targetIndex = 0;
    hx::Ref<Ball> ballSelected;
    bool highlightTarget = false;
    std::vector<hx::Ref<Ball>> ballsToHightlight;
    hx::Ref<Ball> launchingBall;

    static void Build(hx::GameObject& go, TutorialBanner& banner);
    // Opens the banner with the level's tutorial (the level manager's way in).
    static void ShowFor(const Level& level);

    void OnEnable() override;
    void OnDisable() override;
    void SetTutorialSetup(const TutorialSetup& setup);
    void AfterShowAnimation() override;
    void OnBallLaunched(Ball* ball);

    // The ball the hand points at: of the lowest row holding target balls, the middle one
    // (the right one of the two middle ones); none when no ball counts for the target.
    static Ball* FindTargetBall(const BallGrid& grid, int targetIndex);
    bool handShown() const { return handShown_; }

private:
    hx::Routine ReplaceBall();
    hx::Routine HightlightBall();
    void HightlightObjects();
    void DimObjects();
    void PlaceHand();

    bool handShown_ = false;
    bool ended_ = false;
    hx::Tween pulse_;
};

}  // namespace hexpop

#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/levels/Level.h"
#include "game/popup/Popup.h"
#include "game/shooting/LevelUtils.h"
#include "game/ui/TutorialSetup.h"

namespace hx {
class Canvas;
class GameObject;
class RectTransform;
class Renderer;
class Text;
class UiImage;
}  // namespace hx

namespace hexpop {

class AimDot;
class Ball;
class Fader;

// The tutorial of a level: a message, a pulsing hand on a ball that counts for the
// tutorial's target (the middle one of the lowest row that holds any), optionally the balls
// that matter lifted onto the "Tutorial" drawing layer, and the first ball forced when the
// setup names one. The player's first shot once the hand shows ends it: play goes on and
// the banner closes. It takes no taps, so the field below stays playable.
//
// Highlighting darkens the whole screen with the banner's own shade on the "Tutorial" layer
// and lifts above it the balls that matter (the target ball's colour group, or every ball
// when the target is no colour ball, and the two balls in the launcher), the aim dots, the
// character and the target display; the banner's message and hand draw above it all. The
// shade lets taps through. Under another popup (the pause menu) everything is put back and
// lifted again when the banner is the top popup once more.
class TutorialBanner : public Popup {
public:
    hx::Ref<hx::Text> label;
    hx::Ref<hx::RectTransform> hand;
    // The message box; moved off the hand where the field sits low (a wide window).
    hx::Ref<hx::RectTransform> content;
    TutorialSetup tutorialSetup;
    int targetIndex = 0;
    hx::Ref<Ball> ballSelected;
    bool highlightTarget = false;
    std::vector<hx::Ref<Ball>> ballsToHightlight;
    hx::Ref<Ball> launchingBall;
    // The banner's own darkening and the canvas of its message and hand.
    hx::Ref<Fader> fader;
    hx::Ref<hx::Canvas> bannerCanvas;
    hx::Ref<hx::GameObject> character;
    hx::Ref<hx::GameObject> targetUI;

    // The drawing layer everything lifted goes on, and the order of the shade in it.
    static constexpr const char* kLayer = "Tutorial";
    static constexpr int kShadeOrder = -100;
    static constexpr int kBannerOrder = 10;
    // Canvas units: the hand's size, the message box's height and its place under the top.
    static constexpr float kHandSize = 170;
    static constexpr float kMessageHeight = 300;
    static constexpr float kMessageFromTop = 520;

    static void Build(hx::GameObject& go, TutorialBanner& banner);
    // Opens the banner with the level's tutorial (the level manager's way in).
    static void ShowFor(const Level& level);

    void OnEnable() override;
    void OnDisable() override;
    // Lifts the aim dots the aim line makes while the tutorial is highlighted.
    void LateUpdate() override;
    void SetTutorialSetup(const TutorialSetup& setup);
    void AfterShowAnimation() override;
    void OnBallLaunched(Ball* ball);

    // The ball the hand points at: of the lowest row holding target balls, the middle one
    // (the right one of the two middle ones); none when no ball counts for the target.
    static Ball* FindTargetBall(const BallGrid& grid, int targetIndex);
    bool handShown() const { return handShown_; }
    // Whether the darkening and the lifted objects are up now.
    bool lifted() const { return lifted_; }

    using Popup::Show;
    void Show() override;
    void Hide() override;

private:
    // A renderer or a canvas moved onto the "Tutorial" layer, with what it had before.
    struct LiftedRenderer {
        hx::Ref<hx::Renderer> renderer;
        int layer = 0;
    };
    struct LiftedCanvas {
        hx::Ref<hx::Canvas> canvas;
        bool added = false;
        bool overrideSorting = false;
        std::string layer;
        int order = 0;
    };

    hx::Routine ReplaceBall();
    hx::Routine HightlightBall();
    void HightlightObjects();
    void Darken(bool on);
    void ChangeOrder(hx::GameObject* object, int order);
    void LiftRenderers(hx::GameObject& object);
    void LiftDot(AimDot* dot);
    void DimObjects();
    void PlaceHand();
    void KeepMessageClearOfHand();

    bool handShown_ = false;
    bool ended_ = false;
    bool lifted_ = false;
    hx::Tween pulse_;
    std::vector<LiftedRenderer> renderers_;
    std::vector<LiftedCanvas> canvases_;
};

}  // namespace hexpop

/*
 * Shows a level's tutorial message and ends it at the first ball launched after the show
 * animation. ShowFor opens the popup and passes it the setup; AfterShowAnimation picks a ball that
 * counts for the target and points the hand at it. With highlightTarget set, a shade darkens the
 * screen while chosen objects move to the banner's sorting layer, their former sorting kept in
 * renderers_ and canvases_. DimObjects puts it back when the banner is hidden or ends, and Show
 * lifts the objects again.
 */
#include "game/ui/TutorialBanner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/clearing/MatchingManager.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/TargetScriptable.h"
#include "game/play/LevelManager.h"
#include "game/play/TargetContainerUI.h"
#include "game/popup/Fader.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/AimDot.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/Targetable.h"
#include "game/system/EventManager.h"
#include "game/ui/CharacterAnimationController.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;

int LayerValue(const char* name) {
    if (auto* graphics = hx::Engine::Current().GetSubsystem<hx::Graphics>())
        return graphics->sortingLayers().ValueOf(name);
    // Without a graphics subsystem a default table answers, so callers need no special case.
    return hx::SortingLayers().ValueOf(name);
}
}  // namespace

void TutorialBanner::Build(hx::GameObject& go, TutorialBanner& banner) {
    banner.fade = false;
    hx::RectTransform* root = ui::PopupRoot(go);
    // Drawn with the popups until highlighting lifts it above the shade.
    banner.bannerCanvas = go.AddComponent<hx::Canvas>();

    // The shade: the whole screen, on a canvas of its own under everything lifted.
    hx::RectTransform* shade = ui::Fill("Shade", root);
    auto* shadeCanvas = shade->gameObject().AddComponent<hx::Canvas>();
    // Without the override the shade would sort with its parent canvas, and its own layer and
    // order would not count.
    shadeCanvas->overrideSorting = true;
    shadeCanvas->sortingLayerName = kLayer;
    shadeCanvas->sortingOrder = kShadeOrder;
    auto* shadeImage = shade->gameObject().AddComponent<hx::UiImage>();
    shadeImage->SetColor({0.02f, 0.01f, 0.06f, 0});
    // Neither the image nor the fader may take taps: the player has to aim and shoot through the
    // shade, as a launch is what ends the tutorial.
    shadeImage->raycastTarget = false;
    auto* f = shade->gameObject().AddComponent<Fader>();
    f->fader = shadeImage;
    f->blocksTaps = false;
    f->maxValue = 0.7f;
    shade->gameObject().SetActive(false);
    banner.fader = f;

    // Before the message, so the hand draws beneath it.
    hx::RectTransform* hand = ui::Node("Hand", root, kCentre, {0, 0}, {kHandSize, kHandSize});
    // Positions and scaling refer to the pivot, so the tip stays on the ball while the hand
    // pulses.
    hand->SetPivot({0.3f, 0.95f});  // the fingertip
    ui::Image(hand, "hand");
    hand->gameObject().SetActive(false);
    banner.hand = hand;

    // As wide as the window less a margin, so a narrow phone keeps the message on screen.
    hx::RectTransform* content =
        ui::Node("Content", root, {0.5f, 1}, {0, -kMessageFromTop}, {960, kMessageHeight});
    // Replaces the centred anchor and fixed width given to Node. Stretched from 0 to 1, the box is
    // as wide as its parent plus the size delta: 1080 - 120 = 960, a margin of 60 on each side.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({-120, kMessageHeight});
    content->SetAnchoredPosition({0, -kMessageFromTop});
    banner.content = content;
    hx::UiImage* plate = ui::Image(content, "panel_dark", true);
    plate->SetColor({1, 1, 1, 0.92f});
    hx::RectTransform* text = ui::Fill("Text", content);
    text->SetSizeDelta({-80, -60});
    banner.label = ui::FitLabel(text, "", 60, hx::Color::White(), true);
}

void TutorialBanner::ShowFor(const Level& level) {
    auto* menus = MenuManager::instance();
    if (!menus || !level.tutorial) return;
    auto setup = TutorialSetup::FromJson(*level.tutorial, level.name);
    TutorialBanner* banner = menus->ShowPopup<TutorialBanner>().As();
    if (!banner) return;
    if (setup) {
        banner->SetTutorialSetup(*setup);
    } else {
        // A broken setup must not keep the level in its tutorial: play goes on.
        EventManager::SetGameStatus(EStatus::Play);
        banner->Close();
    }
}

void TutorialBanner::OnEnable() {
    Popup::OnEnable();
    EventManager::Get<EGameEvent::BallLaunched>().Subscribe(this, &TutorialBanner::OnBallLaunched);
}

void TutorialBanner::OnDisable() {
    EventManager::Get<EGameEvent::BallLaunched>().Unsubscribe(this,
                                                              &TutorialBanner::OnBallLaunched);
    Popup::OnDisable();
}

void TutorialBanner::SetTutorialSetup(const TutorialSetup& setup) {
    tutorialSetup = setup;
    if (hx::Text* t = label.Get()) t->SetText(setup.text);
    highlightTarget = setup.highlightTarget;
    auto target = hx::Engine::Current().records().Load<TargetScriptable>(
        std::string(TargetScriptable::kFolder) + setup.target);
    // This index is what FindTargetBall matches balls against. A missing target is only logged,
    // and the message still shows.
    if (target)
        targetIndex = Targetable::TargetIndexOf(target->Template);
    else
        hx::Log::Error("Tutorial target not found: " + setup.target);
    // ReplaceBall reads tutorialSetup, so the copy above has to come first.
    if (!setup.launchBall.empty()) StartCoroutine(ReplaceBall());
    if (highlightTarget) Darken(true);
}

void TutorialBanner::Darken(bool on) {
    if (hx::Canvas* c = bannerCanvas.Get()) {
        // This flag is the switch: while it is off, the layer and order below have no effect and
        // the banner sorts with its parent canvas.
        c->overrideSorting = on;
        c->sortingLayerName = kLayer;
        c->sortingOrder = kBannerOrder;
    }
    if (Fader* f = fader.Get()) {
        if (on)
            f->FadeIn();
        else
            f->FadeOut();
    }
}

hx::Routine TutorialBanner::ReplaceBall() {
    if (auto* lm = LevelManager::instance(); lm && lm->ballContainerSpawn)
        lm->ballContainerSpawn->nextBallTemplateName = tutorialSetup.launchBall;
    co_await hx::WaitUntil([] {
        auto* launcher = LaunchContainer::Find();
        return !launcher || launcher->BallCharged();
    });
}

Ball* TutorialBanner::FindTargetBall(const BallGrid& grid, int index) {
    // Goes from the last row towards row 0 and stops at the first one with a match. Among its
    // matches the middle one wins: of five the one at index 2, of two the one at index 1. Null
    // means that no ball counts.
    for (int row = static_cast<int>(grid.size()) - 1; row >= 0; --row) {
        std::vector<Ball*> found;
        for (const auto& slot : grid[static_cast<size_t>(row)])
            if (Ball* ball = slot.Get(); ball && ball->IsTarget(index)) found.push_back(ball);
        if (!found.empty()) return found[found.size() / 2];
    }
    return nullptr;
}

void TutorialBanner::AfterShowAnimation() {
    auto* lm = LevelManager::instance();
    // Chosen before the two calls below, as HightlightObjects and PlaceHand both read it.
    ballSelected = lm ? FindTargetBall(lm->balls(), targetIndex) : nullptr;
    if (!ballSelected)
        hx::Log::Warning("Tutorial: no ball on the field counts for " + tutorialSetup.target +
                         "; the hand is not shown");
    if (highlightTarget) HightlightObjects();
    Popup::AfterShowAnimation();
    // Set even when no ball was found and no hand appears; otherwise OnBallLaunched would ignore
    // each launch and the tutorial could not end.
    handShown_ = true;
    PlaceHand();
}

void TutorialBanner::PlaceHand() {
    hx::RectTransform* h = hand.Get();
    Ball* ball = ballSelected.Get();
    if (!h || !ball) return;
    h->gameObject().SetActive(true);
    if (const hx::Camera* camera = hx::Camera::main())
        h->SetPosition(camera->WorldToScreenPoint(ball->transform().position()));
    // Has to follow the positioning, because it measures from where the fingertip now is.
    KeepMessageClearOfHand();
    // Loops without end, so OnBallLaunched kills it; the link covers a banner destroyed before
    // that.
    pulse_ = hx::DOScale(*h, 1.2f, 0.5f)
                 .SetEase(hx::EEase::InOutSine)
                 .SetLoops(-1, hx::ELoopType::Yoyo)
                 .SetLink(this);
}

void TutorialBanner::KeepMessageClearOfHand() {
    hx::RectTransform* h = hand.Get();
    hx::RectTransform* box = content.Get();
    hx::Canvas* canvas = bannerCanvas.Get();
    if (!h || !box || !canvas) return;
    // Screen pixels, origin bottom-left; the hand hangs from its fingertip and pulses to 1.2.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const float screenTop = static_cast<float>(hx::Engine::Current().screen().height);
    const float tip = h->position().y;
    // A generous span around the fingertip: with a hand size of 200, a scale of 1 and the tip at
    // 1000, it runs from 760 to 1050.
    const float handBottom = tip - 1.2f * kHandSize * scale;
    const float handTop = tip + 0.25f * kHandSize * scale;
    const float height = kMessageHeight * scale;
    // kMessageFromTop measures to the centre of the box, so its top edge lies half a height above
    // that.
    const float boxTop = screenTop - (kMessageFromTop - kMessageHeight / 2) * scale;
    // The box stays where it is when it lies wholly below the hand or wholly above it.
    if (boxTop < handBottom || boxTop - height > handTop) return;
    const float gap = 20 * scale;
    // Below the hand when it fits, else above the ball it points at.
    float top = handBottom - gap;
    // Y grows upwards, so a bottom edge below 0 would be off the screen. The box then goes above
    // the hand, its bottom one gap over handTop.
    if (top - height < 0) top = handTop + gap + height;
    // Back from pixels to canvas units, measured from the top anchor to the box's centre. With a
    // scale of 1, a height of 300, a top of 700 and a screen of 1920: 700 - 150 - 1920 = -1370.
    box->SetAnchoredPosition({0, (top - height / 2 - screenTop) / scale});
}

void TutorialBanner::HightlightObjects() {
    // Lifting twice would list the balls twice; DimObjects clears the flag, so Show can lift
    // again.
    if (lifted_) return;
    lifted_ = true;
    if (auto* lm = LevelManager::instance()) {
        std::vector<Ball*> balls;
        // For a ColorBall only its match list is lifted. Any other kind of ball, or none, lifts
        // the whole field.
        auto* colour = dynamic_cast<ColorBall*>(ballSelected.Get());
        if (colour && lm->matchingManager)
            balls = lm->matchingManager->GetMatchList(*colour, 1);
        else
            for (const auto& row : lm->balls())
                for (const auto& slot : row)
                    if (Ball* b = slot.Get()) balls.push_back(b);
        for (Ball* b : balls) {
            LiftRenderers(b->gameObject());
            ballsToHightlight.emplace_back(b);
        }
    }
    if (auto* c = hx::FindObjectOfType<CharacterAnimationController>()) {
        character = &c->gameObject();
        // Order -1 draws the character beneath the target panel, which gets 0.
        ChangeOrder(&c->gameObject(), -1);
    }
    if (auto* hud = GameUIManager::instance())
        if (TargetContainerUI* targets = hud->targetContainerUI.Get()) {
            targetUI = &targets->gameObject();
            ChangeOrder(&targets->gameObject(), 0);
        }
    StartCoroutine(HightlightBall());
    // Inactive dots are included, so one that is switched on later is already lifted.
    for (AimDot* dot : hx::FindObjectsOfType<AimDot>(true)) LiftDot(dot);
}

void TutorialBanner::LiftDot(AimDot* dot) {
    if (!dot) return;
    auto* sprite = dot->GetComponentInChildren<hx::SpriteRenderer>(true);
    // LateUpdate comes here for each dot in every frame; one already on the layer is left at this
    // test, without a search through renderers_.
    if (sprite && sprite->sortingLayerID() != LayerValue(kLayer))
        LiftRenderers(sprite->gameObject());
}

void TutorialBanner::LateUpdate() {
    if (!lifted_) return;
    auto* lm = LevelManager::instance();
    AimLine* line = lm ? lm->aimLine.Get() : nullptr;
    // Runs after the frame's updates, so dots added there are lifted before they are drawn.
    if (!line) return;
    // A long bank shot makes more dots than the line started with.
    for (const auto& dot : line->dots) LiftDot(dot.Get());
    LiftDot(line->bigDot.Get());
}

void TutorialBanner::LiftRenderers(hx::GameObject& object) {
    const int layer = LayerValue(kLayer);
    for (hx::Renderer* r : object.GetComponentsInChildren<hx::Renderer>(true)) {
        // A renderer is recorded once, with the layer it had before its first lift. Lifting it
        // again must not save kLayer as the layer to go back to.
        const bool known = std::any_of(renderers_.begin(), renderers_.end(),
                                       [r](const LiftedRenderer& l) { return l.renderer == r; });
        if (!known) renderers_.push_back({hx::Ref<hx::Renderer>(r), r->sortingLayerID()});
        r->SetSortingLayerID(layer);
    }
}

void TutorialBanner::ChangeOrder(hx::GameObject* object, int order) {
    if (!object) return;
    hx::Canvas* canvas = object->GetComponent<hx::Canvas>();
    // A canvas that DimObjects has just destroyed can still be found here when the banner is
    // hidden and shown in quick succession. It counts as absent, and a new one is added.
    if (canvas && canvas->IsPendingDestroy()) canvas = nullptr;
    // A canvas already changed is left alone, or its lifted values would be saved as the original
    // ones.
    for (const LiftedCanvas& l : canvases_)
        if (canvas && l.canvas == canvas) return;
    LiftedCanvas record;
    if (!canvas) {
        canvas = object->AddComponent<hx::Canvas>();
        record.added = true;
    }
    record.canvas = canvas;
    // Saved before the lines below overwrite them; DimObjects restores from this record.
    record.overrideSorting = canvas->overrideSorting;
    record.layer = canvas->sortingLayerName;
    record.order = canvas->sortingOrder;
    canvases_.push_back(record);
    canvas->overrideSorting = true;
    canvas->sortingLayerName = kLayer;
    canvas->sortingOrder = order;
    // Nested canvases may sort on their own and would stay under the shade, so each is lifted too.
    // Deeper ones can be met more than once, and the check above ends those calls.
    for (hx::Transform* child : object->transform().children())
        for (hx::Canvas* inner : child->gameObject().GetComponentsInChildren<hx::Canvas>(true))
            ChangeOrder(&inner->gameObject(), 0);
}

hx::Routine TutorialBanner::HightlightBall() {
    co_await hx::WaitUntil([] {
        auto* launcher = LaunchContainer::Find();
        return !launcher || launcher->BallCharged();
    });
    // The banner may have been hidden or ended during the wait. A ball lifted after DimObjects
    // would stay on the tutorial's layer with nothing to put it back.
    if (!lifted_) co_return;
    if (auto* launcher = LaunchContainer::Find())
        if (Ball* ball = launcher->BallCharged()) {
            launchingBall = ball;
            LiftRenderers(ball->gameObject());
        }
    // The spare ball too: it is the one a swap brings in.
    co_await hx::WaitUntil([this] {
        auto* lm = LevelManager::instance();
        // Testing lifted_ here also ends the wait once the highlight is gone, even if no spare
        // ball ever arrives.
        return !lifted_ || !lm || !lm->ballContainerSpawn || lm->ballContainerSpawn->BallCharged();
    });
    if (!lifted_) co_return;
    if (auto* lm = LevelManager::instance(); lm && lm->ballContainerSpawn)
        if (Ball* spare = lm->ballContainerSpawn->BallCharged()) LiftRenderers(spare->gameObject());
}

void TutorialBanner::DimObjects() {
    // Cleared first, as this is what stops LateUpdate and a waiting HightlightBall from lifting
    // more.
    lifted_ = false;
    // Undone newest first. Balls popped meanwhile leave empty Refs, which are skipped.
    for (auto it = renderers_.rbegin(); it != renderers_.rend(); ++it)
        if (hx::Renderer* r = it->renderer.Get()) r->SetSortingLayerID(it->layer);
    renderers_.clear();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        hx::Canvas* c = it->canvas.Get();
        if (!c) continue;
        // Canvases added by ChangeOrder are removed again; those that were there before get their
        // old sorting back.
        if (it->added) {
            hx::GameObject::Destroy(c);
            continue;
        }
        c->overrideSorting = it->overrideSorting;
        c->sortingLayerName = it->layer;
        c->sortingOrder = it->order;
    }
    canvases_.clear();
    ballsToHightlight.clear();
    launchingBall = nullptr;
}

void TutorialBanner::Hide() {
    Popup::Hide();
    // Nothing of the tutorial may draw over the popup on top (the pause menu).
    if (!highlightTarget || ended_) return;
    Darken(false);
    DimObjects();
}

void TutorialBanner::Show() {
    Popup::Show();
    if (!highlightTarget || ended_ || isClosing()) return;
    Darken(true);
    // Before the hand is out no ball has been selected, and AfterShowAnimation does the first lift
    // itself.
    if (handShown_) HightlightObjects();
}

void TutorialBanner::OnBallLaunched(Ball*) {
    // A shot before the hand shows (during the banner's show) does not end the tutorial.
    if (!handShown_ || ended_) return;
    // Set before Close, so any Hide or Show that follows leaves the shade and the sorting alone.
    ended_ = true;
    EventManager::Get<EGameEvent::BallLaunched>().Unsubscribe(this,
                                                              &TutorialBanner::OnBallLaunched);
    EventManager::SetGameStatus(EStatus::Play);
    if (highlightTarget) {
        Darken(false);
        DimObjects();
    }
    // Stopped by hand because the pulse is linked to the banner, not to the hand hidden on the
    // next line.
    pulse_.Kill();
    if (hx::RectTransform* h = hand.Get()) h->gameObject().SetActive(false);
    Close();
}

}  // namespace hexpop

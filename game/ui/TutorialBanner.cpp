#include "game/ui/TutorialBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayers.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/clearing/MatchingManager.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/TargetScriptable.h"
#include "game/play/LevelManager.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/Targetable.h"
#include "game/system/EventManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
constexpr const char* kTutorialLayer = "Tutorial";
constexpr const char* kBallLayer = "Bubble";

int LayerValue(const char* name) {
    if (auto* graphics = hx::Engine::Current().GetSubsystem<hx::Graphics>())
        return graphics->sortingLayers().ValueOf(name);
    return hx::SortingLayers().ValueOf(name);
}
}  // namespace

void TutorialBanner::Build(hx::GameObject& go, TutorialBanner& banner) {
    banner.fade = false;
    hx::RectTransform* root = ui::PopupRoot(go);
    hx::RectTransform* content = ui::Node("Content", root, {0.5f, 1}, {0, -520}, {960, 300});
    hx::UiImage* plate = ui::Image(content, "panel_dark", true);
    plate->SetColor({1, 1, 1, 0.92f});
    banner.label = ui::FitLabel(ui::Node("Text", content, kCentre, {0, 0}, {880, 240}), "", 60,
                                hx::Color::White(), true);
    hx::RectTransform* hand = ui::Node("Hand", root, kCentre, {0, 0}, {170, 170});
    hand->SetPivot({0.3f, 0.95f});  // the fingertip
    ui::Image(hand, "hand");
    hand->gameObject().SetActive(false);
    banner.hand = hand;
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
    if (target)
        targetIndex = Targetable::TargetIndexOf(target->Template);
    else
        hx::Log::Error("Tutorial target not found: " + setup.target);
    if (!setup.launchBall.empty()) StartCoroutine(ReplaceBall());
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
    ballSelected = lm ? FindTargetBall(lm->balls(), targetIndex) : nullptr;
    if (!ballSelected)
        hx::Log::Warning("Tutorial: no ball on the field counts for " + tutorialSetup.target +
                         "; the hand is not shown");
    if (highlightTarget) HightlightObjects();
    Popup::AfterShowAnimation();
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
    pulse_ = hx::DOScale(*h, 1.2f, 0.5f)
                 .SetEase(hx::EEase::InOutSine)
                 .SetLoops(-1, hx::ELoopType::Yoyo)
                 .SetLink(this);
}

void TutorialBanner::HightlightObjects() {
    auto* lm = LevelManager::instance();
    if (!lm) return;
    std::vector<Ball*> lifted;
    auto* colour = dynamic_cast<ColorBall*>(ballSelected.Get());
    if (colour && lm->matchingManager)
        lifted = lm->matchingManager->GetMatchList(*colour, 1);
    else
        for (const auto& row : lm->balls())
            for (const auto& slot : row)
                if (Ball* b = slot.Get()) lifted.push_back(b);
    const int layer = LayerValue(kTutorialLayer);
    for (Ball* b : lifted) {
        b->SetSortingLayer(layer);
        ballsToHightlight.emplace_back(b);
    }
    StartCoroutine(HightlightBall());
}

hx::Routine TutorialBanner::HightlightBall() {
    co_await hx::WaitUntil([] {
        auto* launcher = LaunchContainer::Find();
        return !launcher || launcher->BallCharged();
    });
    if (auto* launcher = LaunchContainer::Find())
        if (Ball* ball = launcher->BallCharged()) {
            launchingBall = ball;
            ball->SetSortingLayer(LayerValue(kTutorialLayer));
        }
}

void TutorialBanner::DimObjects() {
    const int layer = LayerValue(kBallLayer);
    for (auto& ref : ballsToHightlight)
        if (Ball* b = ref.Get()) b->SetSortingLayer(layer);
    ballsToHightlight.clear();
    if (Ball* b = launchingBall.Get()) b->SetSortingLayer(layer);
}

void TutorialBanner::OnBallLaunched(Ball*) {
    // A shot before the hand shows (during the banner's show) does not end the tutorial.
    if (!handShown_ || ended_) return;
    ended_ = true;
    EventManager::Get<EGameEvent::BallLaunched>().Unsubscribe(this,
                                                              &TutorialBanner::OnBallLaunched);
    EventManager::SetGameStatus(EStatus::Play);
    if (highlightTarget) DimObjects();
    pulse_.Kill();
    if (hx::RectTransform* h = hand.Get()) h->gameObject().SetActive(false);
    Close();
}

}  // namespace hexpop

/*
 * Charges a gauge from destroyed colour balls and trades it, once full, for a power ball that
 * SwitchBall sends to the launcher. OnItemDestroyed adds to power while the game is in play, and
 * UpdateGauge redraws the bar and starts the pulse when it is full. A button click calls
 * ReleasePower, which parks the launcher's ball, sends the new one and empties the gauge. The idle
 * and pulse tweens share one transform and anim, so StopTweens ends one before the other starts.
 */
#include "game/items/boosts/PowerCollector.h"

#include "game/items/boosts/ScreenContainer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Records.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/shooting/Ball.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"
#include "game/system/PowerSettings.h"

namespace hexpop {

void PowerCollector::Configure(const hx::RecordReader& values) {
    values.Field("template", template_)
        .Field("powerStep", powerStep)
        .Field("maxPower", maxPower)
        .Field("energyBar", barPath_)
        .Field("activatedObjects", activatedPath_);
}

void PowerCollector::Awake() {
    UseWorldPointUnder(*this);
    if (hx::Transform* t = transform().Find(barPath_))
        energyBar = t->gameObject().GetComponent<hx::UiImage>();
    if (hx::Transform* t = transform().Find(activatedPath_)) activatedObjects = &t->gameObject();
    if (auto* b = GetComponent<hx::Button>()) {
        hx::Ref<PowerCollector> self(this);
        b->onClick.AddListener([self] {
            if (self) self->ReleasePower();
        });
    }
}

void PowerCollector::OnEnable() {
    if (listening_) return;
    EventManager::Get<EGameEvent::ItemDestroyed>().Subscribe(this,
                                                             &PowerCollector::OnItemDestroyed);
    listening_ = true;
}

void PowerCollector::OnDisable() {
    if (!listening_) return;
    EventManager::Get<EGameEvent::ItemDestroyed>().Unsubscribe(this,
                                                               &PowerCollector::OnItemDestroyed);
    listening_ = false;
}

void PowerCollector::Start() {
    // The step from PowerSettings replaces the configured one.
    if (auto settings = hx::Engine::Current().records().Load<PowerSettings>(PowerSettings::kPath))
        powerStep = settings->powerStep;
    if (activatedObjects) activatedObjects->SetActive(false);
    initialPosition = transform().localPosition();
    started_ = true;
    UpdateGauge();
    // A gauge that is already full has started its pulse in UpdateGauge, which set anim; the idle
    // motion must not run over it.
    if (!anim) StartIdle();
}

void PowerCollector::OnDestroy() {
    StopTweens();
}

void PowerCollector::StopTweens() {
    // Kills by transform, so it stops whichever tween is running; at teardown the tween manager
    // may already be gone.
    if (hx::TweenManager::Current()) hx::DOKill(transform());
    anim = {};
    pulsing_ = false;
}

void PowerCollector::StartIdle() {
    anim = hx::DOLocalMoveY(transform(), initialPosition.y + kIdleRise, kIdleSeconds)
               .SetLoops(-1, hx::ELoopType::Yoyo)
               .SetEase(hx::EEase::InOutSine);
}

void PowerCollector::OnItemDestroyed(BallCollectEventArgs args) {
    if (EventManager::GameStatus() != EStatus::Play) return;
    if (!dynamic_cast<ColorBall*>(args.targetObject)) return;
    // With powerStep 0.25 and maxPower 1 the fourth ball fills it, and a fifth leaves it at 1.
    power = hx::Mathf::Clamp(power + powerStep, 0.0f, maxPower);
    UpdateGauge();
}

void PowerCollector::UpdateGauge() {
    if (hx::UiImage* bar = energyBar.Get()) bar->SetFillAmount(maxPower > 0 ? power / maxPower : 0);
    // Before Start initialPosition is not known, and pulsing_ keeps each further ball from
    // restarting the pulse.
    if (!started_ || !IsFull() || BallCharged() || pulsing_) return;
    transform().SetLocalScale(hx::Vec3{1, 1, 1});
    StopTweens();
    // The idle motion may have been stopped part way up.
    transform().SetLocalPosition(initialPosition);
    anim = hx::DOPunchScale(transform(), hx::Vec3{kPulse, kPulse, kPulse}, kPulseSeconds, 1, 1)
               .SetLoops(-1)
               .SetEase(hx::EEase::InOutSine);
    pulsing_ = true;
    if (activatedObjects) activatedObjects->SetActive(true);
}

void PowerCollector::ReleasePower() {
    if (!IsFull()) return;
    LaunchContainer* launch = LaunchContainer::Find();
    // The launcher parks one ball at a time: with nothing to park, or a boost ball already
    // waiting there, the power stays for a later tap.
    if (!launch || !launch->BallCharged() || launch->IsSwitching() || launch->savedBall ||
        IsSwitching())
        return;
    StopTweens();
    transform().SetLocalScale(hx::Vec3{1, 1, 1});
    SetBallCharged(SpawnBall(template_));
    Ball* ball = BallCharged();
    // No ball came: the power stays, and since StopTweens cleared pulsing_, UpdateGauge starts the
    // pulse again.
    if (!ball) {
        UpdateGauge();
        return;
    }
    // Drawn on the UI layer until BallSwitched puts it on layer 0.
    if (hx::Graphics* g = hx::Graphics::Current())
        ball->SetSortingLayer(g->sortingLayers().ValueOf("UI"));
    if (activatedObjects) activatedObjects->SetActive(false);
    launch->SaveBall();
    hx::Ref<PowerCollector> self(this);
    SwitchBall(this, launch, ball, [self](Ball* b) {
        if (self) self->BallSwitched(b);
    });
    // Zeroed before UpdateGauge, which would otherwise see a full gauge with no ball charged and
    // pulse again.
    power = 0;
    SetBallCharged(nullptr);
    UpdateGauge();
    transform().SetLocalScale(hx::Vec3{1, 1, 1});
    transform().SetLocalPosition(initialPosition);
    StartIdle();
}

void PowerCollector::BallSwitched(Ball* ball) {
    if (LaunchContainer* launch = LaunchContainer::Find()) launch->SetBallCharged(ball);
    if (ball) ball->SetSortingLayer(0);
}

void PowerCollector::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("PowerCollector").Field("button", GetComponent<hx::Button>());
}

void PowerCollector::FillAndRelease() {
    power = maxPower;
    // Updated before the release, so that a gauge the launcher cannot take from yet still shows
    // full and pulses.
    UpdateGauge();
    ReleasePower();
}

}  // namespace hexpop

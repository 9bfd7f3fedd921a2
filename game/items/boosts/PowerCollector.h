#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PressFields.h"
#include "game/shooting/BallContainerBase.h"

namespace hx {
class Button;
class GameObject;
class UiImage;
}  // namespace hx

namespace hexpop {

struct BallCollectEventArgs;

// The power gauge of the level's screen: each colour ball destroyed in play charges it by
// powerStep; full, it pulses, and a tap hands its power ball to the launcher, which parks its
// own ball until the power ball has been shot. It starts empty in every game scene.
class PowerCollector : public BallContainerBase, public hx::IPressFields {
public:
    static constexpr float kIdleRise = 10;  // canvas units
    static constexpr float kIdleSeconds = 1;
    static constexpr float kPulse = 0.1f;
    static constexpr float kPulseSeconds = 0.5f;

    hx::Ref<hx::UiImage> energyBar;
    float power = 0;
    float powerStep = 0.1f;
    float maxPower = 1.0f;
    std::string template_;  // the power ball's template
    hx::Ref<hx::GameObject> activatedObjects;
    hx::Tween anim;
    hx::Vec3 initialPosition;

    void ReleasePower();
    void BallSwitched(Ball* ball);
    // Full at once and released (the debug key).
    void FillAndRelease();
    bool IsFull() const { return power >= maxPower; }

    // A script presses it as PowerCollector (a tap on the collector).
    void DeclarePressFields(hx::PressFields& fields) override;

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnItemDestroyed(BallCollectEventArgs args);
    void UpdateGauge();
    void StartIdle();
    void StopTweens();

    std::string barPath_ = "Bar/Fill";
    std::string activatedPath_ = "Full";
    bool listening_ = false;
    bool started_ = false;
    bool pulsing_ = false;
};

}  // namespace hexpop

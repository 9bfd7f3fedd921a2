#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/system/SpinSettings.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class Button;
class GameObject;
class Rigidbody2D;
class Templates;
class UiImage;
}  // namespace hx

namespace hexpop {

class RewardVisual;

// The lucky wheel: the prizes of the spin settings around a wheel on a physics body. A spin
// pushes the wheel with a torque that grows over stoptime, then brakes it with a hundred
// times its drag; when it has all but stopped, the prize whose segment ends highest is won.
// The first spin of a player is free, later ones cost coins or, when the advertising network
// has a rewarded advertisement to show, an advertisement watched to the end.
class LuckySpin : public PopupWithCurrencyLabel {
public:
    // Below this (degrees per second) the wheel counts as stopped: a braked body may creep
    // on for a long time before its speed reaches exactly 0.
    static constexpr float kStopAngularVelocity = 1.0f;
    static constexpr float kTickDegrees = 25.0f;

    float velocity = 4.0f;
    float stoptime = 3.0f;
    hx::Ref<hx::GameObject> spin;
    std::vector<hx::Ref<hx::UiImage>> lights;
    hx::Ref<hx::Button> freeSpinButton;
    hx::Ref<hx::Button> buySpinButton;
    hx::Ref<hx::Button> rewardedAdButton;
    std::vector<RewardSettingSpin> spinRewards;
    std::vector<hx::Ref<RewardVisual>> rewards;
    SpinSettings spinSettings;
    hx::Ref<hx::Rigidbody2D> rb;
    bool isSpinning = false;
    int previousRotationMarker = 0;

    static void Build(hx::GameObject& go, LuckySpin& wheel);

    void OnEnable() override;
    void Update() override;

    void FreeSpin();
    void BuySpin();
    void Spin();
    // Shows the rewarded advertisement; watched to the end, it spins the wheel at no charge.
    void WatchAd();
    // The index of the segment picture highest on screen; the lower index on a tie.
    int GetWinReward() const;
    void CheckReward(int index);
    // The wheel's 25-degree sector.
    int RotationMarker() const;
    // Whether the braked wheel counts as stopped.
    static bool HasStopped(float angularVelocity);

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    void Layout();
    void ShowButtons();
    // While the wheel turns the spin buttons and the close button take no taps (the back key
    // presses the close button) and look dimmed: a spin, paid or free, always ends in its prize.
    void LockButtons();
    void StartSpin();
    hx::Routine SpinRoutine();
    hx::Routine Lamps();

    int freeKey_ = -1;
    int buyKey_ = -1;
    int adKey_ = -1;
};

// The wheel's segment pictures "Spin Coins", "Spin Life", "Spin Bomb", … (a prize picture
// with its amount); a resource's picture is RewardIconSprite.
void RegisterSpinTemplates(hx::Templates& templates);

}  // namespace hexpop

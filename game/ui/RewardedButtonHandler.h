#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace hexpop {

struct AdReference;
class RewardedButton;

// Offers a rewarded advertisement on a button: a press asks the ads manager for the ad and
// hides the button; the ad's completion raises onRewardedAdComplete (what the template gives
// for watching).
class RewardedButtonHandler : public hx::Component {
public:
    std::shared_ptr<const AdReference> adReference;
    hx::Ref<RewardedButton> rewardedButton;
    hx::UiEvent<> onRewardedAdComplete;

    void ShowRewardedAd();
    void CheckActivation();

    void Awake() override;
    // "adReference": the name of the placement's record ("Rewarded"); "rewardedButton": the
    // path of the button below this object.
    void Configure(const hx::RecordReader& values) override;

private:
    std::string buttonPath_;
};

}  // namespace hexpop

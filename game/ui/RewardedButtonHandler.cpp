/*
 * Connects a button to a rewarded advertisement. Configure keeps the button's path, Awake resolves
 * it and subscribes to the press, and a press asks AdsManager for the ad, whose callback raises
 * onRewardedAdComplete.
 */
#include "game/ui/RewardedButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "game/ui/AdReference.h"
#include "game/ui/AdsManager.h"
#include "game/ui/RewardedButton.h"

namespace hexpop {

void RewardedButtonHandler::Configure(const hx::RecordReader& values) {
    std::string name;
    values.Field("adReference", name).Field("rewardedButton", buttonPath_);
    if (!name.empty()) adReference = AdReference::Load(name);
}

void RewardedButtonHandler::Awake() {
    // A button assigned beforehand wins over the configured path.
    if (!rewardedButton && !buttonPath_.empty())
        if (hx::Transform* found = transform().Find(buttonPath_))
            rewardedButton = found->GetComponent<RewardedButton>();
    if (!rewardedButton) return;
    // The callbacks hold a Ref and test it, because a press or an ad's completion may come after
    // this component is gone.
    hx::Ref<RewardedButtonHandler> self(this);
    rewardedButton->onClick.AddListener([self] {
        if (self) self->ShowRewardedAd();
    });
}

void RewardedButtonHandler::ShowRewardedAd() {
    if (auto* ads = AdsManager::instance()) {
        hx::Ref<RewardedButtonHandler> self(this);
        ads->ShowAdByType(adReference, [self](const std::string&) {
            if (self) self->onRewardedAdComplete.Invoke();
        });
    }
    // Runs with or without an ads manager, so a press hides the button either way.
    CheckActivation();
}

void RewardedButtonHandler::CheckActivation() {
    if (rewardedButton) rewardedButton->gameObject().SetActive(false);
}

}  // namespace hexpop

#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/system/SpinSettings.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class GameObject;
class RectTransform;
}  // namespace hx

namespace hexpop {

class ResourceObject;

// The prize won on the wheel: its picture and amount; closing it credits the prize once
// and flies coins or lives to their counter.
class RewardPopup : public PopupWithCurrencyLabel {
public:
    hx::Ref<hx::RectTransform> iconPos;
    int _count = 0;
    std::shared_ptr<ResourceObject> _resource;
    RewardSettingSpin rewardVisual;

    static void Build(hx::GameObject& go, RewardPopup& popup);

    void ShowAnimationSound() override;
    void SetReward(const RewardSettingSpin& reward);
    void Close() override;
    bool credited() const { return credited_; }

private:
    bool credited_ = false;
};

}  // namespace hexpop

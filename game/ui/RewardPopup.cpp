/*
 * Shows a won prize and credits it when the popup is closed. SetReward has to come before Close,
 * because it looks up the resource and the count that Close adds, and it puts the picture into the
 * holder made by Build. Close credits and saves first, then either closes at once or lets the
 * prize fly to the currency panel, whose callback finishes the closing.
 */
#include "game/ui/RewardPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/popup/UiSounds.h"
#include "game/system/ResourceStore.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RewardVisual.h"
#include "game/ui/TopPanel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

void RewardPopup::Build(hx::GameObject& go, RewardPopup& popup) {
    ui::Window w = ui::BuildWindow(go, popup, "You won!", {860, 980}, false);
    hx::RectTransform* panel = w.panel;
    hx::RectTransform* slot = ui::Inset("Prize", panel, {0, 140}, {360, 360});
    popup.iconPos = ui::Node("IconPos", slot, {0.5f, 0.5f}, {0, 0}, {260, 260});
    // BuildWindow was told to make no close button, so "Collect" takes that role.
    popup.closeButton = ui::Button(ui::Node("Collect", panel, {0.5f, 0}, {0, 180}, {560, 190}),
                                   "button_green", "Collect", 84);
}

void RewardPopup::ShowAnimationSound() {
    Popup::ShowAnimationSound();
    UiSounds::Play("cheers");
}

void RewardPopup::SetReward(const RewardSettingSpin& reward) {
    rewardVisual = reward;
    _count = reward.count;
    _resource = ResourceStore::Get().Find(reward.resource);
    // An unknown resource is logged and the popup carries on: the picture can still appear, and
    // Close credits nothing.
    if (!_resource) hx::Log::Error("Reward names no resource: " + reward.resource);
    hx::RectTransform* holder = iconPos.Get();
    auto& templates = hx::Engine::Current().templates();
    if (!holder || !templates.Has(reward.rewardVisualTemplate)) return;
    if (hx::GameObject* go = templates.Instantiate(reward.rewardVisualTemplate, holder)) {
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalRotation(0);
        go->transform().SetLocalScale(1.5f);  // the wheel's segment picture, shown large
        if (auto* visual = go->GetComponent<RewardVisual>()) visual->SetCount(reward.count);
    }
}

void RewardPopup::Close() {
    // The prize once, however the popup is closed and however often.
    if (credited_ || isClosing()) return;
    // While the prize flies the base Close has not run yet, so isClosing alone would let a second
    // tap credit the prize again.
    credited_ = true;
    if (_resource) {
        _resource->Add(_count);
        // Saved before the flight, so quitting during the animation does not lose the prize.
        hx::Engine::Current().prefs().Save();
    }
    const std::string name = _resource ? _resource->ResourceName() : "";
    TopPanel* panel = topPanel.Get();
    // The panel stays inactive until AfterShowAnimation, so a tap during the show animation
    // credits the prize and closes without a flight.
    const bool flies = (name == "Coins" || name == "Life") && panel &&
                       panel->gameObject().activeInHierarchy() && iconPos;
    if (!flies) {
        PopupWithCurrencyLabel::Close();
        return;
    }
    hx::Ref<RewardPopup> self(this);
    // Names the base Close on purpose: this class's own would return at once, as credited_ is set,
    // and the popup would stay open.
    auto close = [self] {
        if (self) self->PopupWithCurrencyLabel::Close();
    };
    const hx::Vec3 from = iconPos->transform().position();
    // A count of 50 coins flies with the text "+50"; a life flies with no text.
    if (name == "Coins")
        panel->AnimateCoins(from, "+" + std::to_string(_count), close);
    else
        panel->AnimateLife(from, "", close);
}

}  // namespace hexpop

#include "game/popup/Popup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/time/Time.h"
#include "game/popup/MenuManager.h"

namespace hexpop {

namespace {
struct PopupEvents {
    Event<Popup*> open;
    Event<Popup*> close;
};
PopupEvents& Events() {
    return hx::Service<PopupEvents>();
}
}  // namespace

Event<Popup*>& Popup::OnOpenPopup() {
    return Events().open;
}
Event<Popup*>& Popup::OnClosePopup() {
    return Events().close;
}

void Popup::Configure(const hx::RecordReader& values) {
    values.Field("fade", fade).Field("showDuration", showDuration);
    values.Field("hideDuration", hideDuration);
}

void Popup::Show(std::function<void()> onShow, std::function<void(EPopupResult)> onClose) {
    if (onShow) OnShowAction = std::move(onShow);
    if (onClose) OnCloseAction = std::move(onClose);
    OnOpenPopup().Invoke(this);
    PlayShowAnimation();
}

hx::Routine Popup::AnimationWait(float seconds, bool show) {
    if (seconds > 0)
        co_await hx::WaitForSecondsRealtime(seconds);
    else
        co_await hx::NextFrame();
    if (show)
        AfterShowAnimation();
    else
        AfterHideAnimation();
}

void Popup::PlayShowAnimation() {
    ShowAnimationSound();
    StartCoroutine(AnimationWait(showDuration, true));
}

void Popup::PlayHideAnimation() {
    StartCoroutine(AnimationWait(hideDuration, false));
}

void Popup::Show() {
    targetAlpha_ = 1;
    fadeSpeed_ = 1 / 0.1f;
}

void Popup::Hide() {
    targetAlpha_ = 0;
    fadeSpeed_ = 1 / 0.5f;
}

void Popup::Close() {
    // A second close would run the close action twice (two scene loads, two purchases).
    if (closing_) return;
    closing_ = true;
    CloseAnimationSound();
    PlayHideAnimation();
}

void Popup::AfterShowAnimation() {
    shown_ = true;
    if (OnShowAction) OnShowAction();
}

void Popup::AfterHideAnimation() {
    OnClosePopup().Invoke(this);
    if (OnCloseAction) OnCloseAction(result);
    hx::GameObject::Destroy(&gameObject(), 2.0f);
}

void Popup::Update() {
    float step = hx::Time::unscaledDeltaTime() * fadeSpeed_;
    if (alpha < targetAlpha_)
        alpha = std::min(targetAlpha_, alpha + step);
    else if (alpha > targetAlpha_)
        alpha = std::max(targetAlpha_, alpha - step);
}

void Popup::OnDisable() {
    if (OnAfterCloseAction) OnAfterCloseAction();
}

void Popup::DeclarePressFields(hx::PressFields& fields) {
    // Once off the stack a popup is gone for the player, though its object lingers a while.
    if (auto* menus = MenuManager::instance()) {
        const auto& stack = menus->popupStack;
        if (std::find(stack.begin(), stack.end(), this) == stack.end()) return;
    }
    fields.Class("Popup");
    DeclareFields(fields);
    fields.Class(popupName);
}

}  // namespace hexpop

/*
 * Runs one popup through its life: shown, perhaps covered and uncovered by others, closed,
 * destroyed. Show and Close only start an animation; the steps that run the caller's actions
 * follow from the animator's events, or one frame later when the needed state is missing. Flags
 * guard each step, so a repeated or late event changes nothing. The MenuManager drives Show and
 * Hide as the stack changes and hears of the end through OnClosePopup.
 */
#include "game/popup/Popup.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/popup/MenuManager.h"
#include "game/popup/UiSounds.h"

namespace hexpop {

namespace {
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
    values.Field("fade", fade);
}

void Popup::Awake() {
    if (!animator) animator = GetComponent<hx::Animator>();
    if (!canvasGroup) canvasGroup = GetComponent<hx::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<hx::CanvasGroup>();
    // The listeners hold a checked reference instead of the bare pointer, so a call that arrives
    // after the popup is destroyed does nothing.
    BindAction(closeButton, closeKey_, [self = hx::Ref<Popup>(this)] {
        if (self) self->Close();
    });
    if (hx::Animator* a = animator.Get()) {
        hx::Ref<Popup> self(this);
        a->AddEventListener(
            "ShowAnimationSound",
            [self] {
                if (self) self->ShowAnimationSound();
            },
            this);
        a->AddEventListener(
            "AfterShowAnimation",
            [self] {
                if (self) self->AfterShowAnimation();
            },
            this);
        a->AddEventListener(
            "AfterHideAnimation",
            [self] {
                if (self) self->AfterHideAnimation();
            },
            this);
    }
}

// A key below 0 means nothing is bound yet. Binding again with the same key first removes the old
// listener, so one press runs the action once.
void Popup::BindAction(const hx::Ref<hx::Button>& button, int& key, std::function<void()> action) {
    if (!button) return;
    if (key >= 0) button->onClick.RemoveListener(key);
    key = button->onClick.AddListener(std::move(action));
}

void Popup::Show(std::function<void()> onShow, std::function<void(EPopupResult)> onClose) {
    if (onShow) OnShowAction = std::move(onShow);
    if (onClose) OnCloseAction = std::move(onClose);
    OnOpenPopup().Invoke(this);
    PlayShowAnimation();
}

// Also taken without the animation when the animator lacks the state. The one-frame wait lets
// MenuManager::Show return the popup to its caller before OnShowAction runs.
void Popup::PlayShowAnimation() {
    if (hx::Animator* a = animator.Get(); a && a->HasState(kShowState)) {
        a->Play(kShowState);
        return;
    }
    ShowAnimationSound();
    StartCoroutine(NextFrame(&Popup::AfterShowAnimation));
}

// The call through the member pointer is still virtual, so a derived popup's override of the step
// runs.
hx::Routine Popup::NextFrame(void (Popup::*step)()) {
    co_await hx::NextFrame();
    (this->*step)();
}

void Popup::SetTouchable(bool touchable) {
    if (hx::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = touchable;
        group->interactable = touchable;
    }
}

void Popup::Show() {
    // A popup above may go while this one is closing; without this check it would become touchable
    // and fade back in.
    if (closing_) return;
    hidden_ = false;
    SetTouchable(true);
    if (hx::CanvasGroup* group = canvasGroup.Get()) {
        // Ends an unfinished fade so that two do not pull at the same alpha. Uncovered 0.2 s into
        // the 0.5 s fade of Hide, the popup is at 0.6 and rises from there to 1. SetUpdate(true)
        // keeps the fade running when the time scale is 0.
        hx::DOKill(*group);
        hx::DOFade(*group, 1, 0.1f).SetEase(hx::EEase::Linear).SetUpdate(true);
    }
}

void Popup::Hide() {
    hidden_ = true;
    // Out of sight is out of reach: the buttons of a popup under another are not pressed.
    SetTouchable(false);
    if (hx::CanvasGroup* group = canvasGroup.Get()) {
        hx::DOKill(*group);
        hx::DOFade(*group, 0, 0.5f).SetEase(hx::EEase::Linear).SetUpdate(true);
    }
}

void Popup::Close() {
    // A second close would run the close action twice (two scene loads, two purchases).
    if (closing_) return;
    // Set before anything else, as AfterHideAnimation acts only on a popup that is closing.
    closing_ = true;
    // A closing popup takes no taps: what is behind it is live again once it has gone.
    SetTouchable(false);
    CloseAnimationSound();
    if (hx::Animator* a = animator.Get(); a && a->HasState(kHideState)) {
        a->Play(kHideState);
        return;
    }
    StartCoroutine(NextFrame(&Popup::AfterHideAnimation));
}

void Popup::ShowAnimationSound() {
    UiSounds::Play("swish_0");
}

void Popup::CloseAnimationSound() {
    // On the manager's clock, not the popup's: it still plays when the popup has gone.
    hx::DOTween::DelayedCall(0.2f, [] { UiSounds::Play("swish_1"); });
}

void Popup::AfterShowAnimation() {
    // A popup closed before its show animation ends never runs OnShowAction.
    if (shown_ || closing_) return;
    shown_ = true;
    if (OnShowAction) OnShowAction();
}

// The order matters: OnClosePopup first takes the popup off the manager's stack, so OnCloseAction
// can open another popup over a settled stack. result is read only here, so it may still be set
// while the hide animation plays.
void Popup::AfterHideAnimation() {
    if (!closing_ || destroying_) return;
    destroying_ = true;
    OnClosePopup().Invoke(this);
    if (OnCloseAction) OnCloseAction(result);
    hx::GameObject::Destroy(&gameObject(), kDestroyDelay);
}

// Runs whenever the popup is disabled, not only after Close. Killing the tweens keeps a running
// fade from touching an object that is going away.
void Popup::OnDisable() {
    if (OnAfterCloseAction) OnAfterCloseAction();
    if (auto* tweens = hx::Engine::Current().GetSubsystem<hx::TweenManager>())
        tweens->KillTweensOnObject(gameObject());
}

void Popup::DeclarePressFields(hx::PressFields& fields) {
    // Once off the stack a popup is gone for the player, though its object lingers a while.
    if (auto* menus = MenuManager::instance()) {
        // A popup that is still hiding is on the stack and keeps its fields; without a manager
        // there is no such check.
        const auto& stack = menus->popupStack;
        if (std::find(stack.begin(), stack.end(), this) == stack.end()) return;
    }
    fields.Class("Popup").Field("closeButton", closeButton);
    DeclareFields(fields);
    fields.Class(popupName);
}

}  // namespace hexpop

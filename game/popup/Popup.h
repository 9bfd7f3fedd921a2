#pragma once

#include <functional>
#include <string>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "game/popup/EPopupResult.h"

namespace hx {
class Animator;
class Button;
class CanvasGroup;
}  // namespace hx

namespace hexpop {

// The two notifications around every popup: one raised as any popup starts showing, one
// when any popup has finished hiding. Per engine.
struct PopupEvents {
    Event<class Popup*> open;
    Event<class Popup*> close;
};

// A window shown over the map or the field, built by the MenuManager from the template
// "Popups/" + its type name. Life: created → showing (OnOpenPopup, the show animation) →
// shown (AfterShowAnimation runs OnShowAction) → closing (Close: the closing sound, the hide
// animation) → hidden (AfterHideAnimation: OnClosePopup, then OnCloseAction with result) →
// destroyed 2 s later.
//
// The popup's animator plays "popup_show" and "popup_hide"; their clips call the steps by
// the events "ShowAnimationSound", "AfterShowAnimation" and "AfterHideAnimation". A popup
// without an animator takes each step on the next frame.
class Popup : public hx::Component, public hx::IPressFields {
public:
    static constexpr const char* kShowState = "popup_show";
    static constexpr const char* kHideState = "popup_hide";
    static constexpr float kDestroyDelay = 2.0f;

    bool fade = true;
    // The popup's own animator when none is given.
    hx::Ref<hx::Animator> animator;
    // Pressing it closes the popup; the back key presses it.
    hx::Ref<hx::Button> closeButton;
    // The popup's transparency group; added to its object when it has none.
    hx::Ref<hx::CanvasGroup> canvasGroup;
    std::function<void()> OnShowAction;
    std::function<void(EPopupResult)> OnCloseAction;
    std::function<void()> OnAfterCloseAction;
    EPopupResult result = EPopupResult::Yes;

    // The type the popup was shown as (its template is "Popups/" + popupName).
    std::string popupName = "Popup";

    static Event<Popup*>& OnOpenPopup();
    static Event<Popup*>& OnClosePopup();

    // Stores each action that is given (a missing one keeps the stored action), raises
    // OnOpenPopup and plays the show animation.
    void Show(std::function<void()> onShow, std::function<void(EPopupResult)> onClose);
    void PlayShowAnimation();

    // Back to full sight over 0.1 s, when the popup is the top again.
    virtual void Show();
    // Fades out over 0.5 s under a newer popup; the popup stays open and takes no taps.
    virtual void Hide();
    // The closing sound, then the hide animation. A popup closes once; from then on it takes
    // no taps.
    virtual void Close();

    // The first swish at once.
    virtual void ShowAnimationSound();
    // The second swish 0.2 s later.
    virtual void CloseAnimationSound();
    virtual void AfterShowAnimation();
    virtual void AfterHideAnimation();

    // Scripts press a popup's buttons by its type and field ("MenuPause.mapButton"): a popup
    // answers to "Popup" (its closeButton), to each class its kind names in DeclareFields and
    // to the type it was shown as.
    void DeclarePressFields(hx::PressFields& fields) final;

    bool isClosing() const { return closing_; }
    bool isShown() const { return shown_; }
    bool isHidden() const { return hidden_; }

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnDisable() override;

protected:
    // A kind names its class and its buttons, after its base's: fields.Class("MenuPause")
    // .Field("mapButton", mapButton).
    virtual void DeclareFields(hx::PressFields& /*fields*/) {}

    // Makes onClick of a button call method of this popup, once however often the popup is
    // enabled; key keeps the place of the binding.
    template <class P>
    void Bind(const hx::Ref<hx::Button>& button, int& key, void (P::*method)()) {
        BindAction(button, key, [self = hx::Ref<Popup>(this), method] {
            if (auto* p = dynamic_cast<P*>(self.Get())) (p->*method)();
        });
    }
    void BindAction(const hx::Ref<hx::Button>& button, int& key, std::function<void()> action);

private:
    void SetTouchable(bool touchable);
    hx::Routine NextFrame(void (Popup::*step)());
    hx::Routine SecondSwish();

    bool closing_ = false;
    bool shown_ = false;
    bool hidden_ = false;
    bool destroying_ = false;
    int closeKey_ = -1;
};

}  // namespace hexpop

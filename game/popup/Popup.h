#pragma once

#include <functional>
#include <string>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/PressFields.h"
#include "game/popup/EPopupResult.h"

namespace hexpop {

// A window shown over the map or the field, built by the MenuManager from the template
// "Popups/" + its type name. Life: created → showing (OnOpenPopup) → shown
// (AfterShowAnimation runs OnShowAction) → closing (Close) → hidden (AfterHideAnimation:
// OnClosePopup, then OnCloseAction with result) → destroyed 2 s later.
//
// Until animation controllers drive them, the show and hide animations are waits of
// showDuration and hideDuration seconds of real time; kinds with an animator override
// PlayShowAnimation and PlayHideAnimation and call the After… hooks from their clips.
class Popup : public hx::Component, public hx::IPressFields {
public:
    bool fade = true;
    std::function<void()> OnShowAction;
    std::function<void(EPopupResult)> OnCloseAction;
    std::function<void()> OnAfterCloseAction;
    EPopupResult result = EPopupResult::Yes;

    float showDuration = 0.25f;
    float hideDuration = 0.25f;
    // Transparency of the popup's group: 1 shown, 0 faded out under another popup.
    float alpha = 1;

    // The type the popup was shown as (its template is "Popups/" + popupName).
    std::string popupName = "Popup";

    // Raised when any popup starts showing / has finished hiding. Per engine.
    static Event<Popup*>& OnOpenPopup();
    static Event<Popup*>& OnClosePopup();

    // Stores each action that is given (a missing one keeps the stored action), raises
    // OnOpenPopup and plays the show animation.
    void Show(std::function<void()> onShow, std::function<void(EPopupResult)> onClose);
    virtual void PlayShowAnimation();
    virtual void PlayHideAnimation();

    // Fade back in when the popup becomes the top again.
    virtual void Show();
    // Fade out under a newer popup; the popup stays open.
    virtual void Hide();
    // Closing sound, then the hide animation. A popup closes once.
    virtual void Close();

    virtual void ShowAnimationSound() {}
    virtual void CloseAnimationSound() {}
    virtual void AfterShowAnimation();
    virtual void AfterHideAnimation();
    // The back key while this popup is the top; kinds with a close button press it.
    virtual void OnBackKey() {}

    // Scripts press a popup's buttons by its type and field ("MenuPause.mapButton"): a popup
    // answers to "Popup", to each class its kind names in DeclareFields and to the type it
    // was shown as.
    void DeclarePressFields(hx::PressFields& fields) final;

    bool isClosing() const { return closing_; }
    bool isShown() const { return shown_; }

    void Configure(const hx::RecordReader& values) override;
    void Update() override;
    void OnDisable() override;

protected:
    // A kind names its class and its buttons, after its base's: fields.Class("MenuPause")
    // .Field("mapButton", mapButton).
    virtual void DeclareFields(hx::PressFields& /*fields*/) {}

private:
    hx::Routine AnimationWait(float seconds, bool show);

    float targetAlpha_ = 1;
    float fadeSpeed_ = 10;
    bool closing_ = false;
    bool shown_ = false;
};

}  // namespace hexpop

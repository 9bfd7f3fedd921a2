#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hx {
class Button;
class GameObject;
}  // namespace hx

namespace hexpop {

// The privacy consent question: accept stores "npa" = 0, refuse stores 1, and both close;
// the policy button opens the privacy policy in the device's browser and leaves the
// question open. The back key does not answer it.
class GDPR : public Popup {
public:
    hx::Ref<hx::Button> acceptButton;
    hx::Ref<hx::Button> cancelButton;
    hx::Ref<hx::Button> privacyPolicyButton;

    // The window around the popup's component.
    static void Build(hx::GameObject& go, GDPR& popup);

    void OnEnable() override;
    void OnUserClickAccept();
    void OnUserClickCancel();
    void OnUserClickPrivacyPolicy();

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    void Answer(int npa);

    int acceptKey_ = -1;
    int cancelKey_ = -1;
    int policyKey_ = -1;
};

}  // namespace hexpop

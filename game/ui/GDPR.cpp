/*
 * Builds the consent window and stores the player's choice. Accept and refuse both go through
 * Answer, which saves the value and closes the popup, while the policy button only opens an
 * address. GDPRPopupManager reads the same stored key to decide whether to ask at all.
 */
#include "game/ui/GDPR.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/system/GameSettings.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;
}  // namespace

void GDPR::Build(hx::GameObject& go, GDPR& popup) {
    // No close button: the question is answered by one of its two buttons.
    ui::Window w = ui::BuildWindow(go, popup, "Your privacy", {900, 1100}, false);
    hx::RectTransform* panel = w.panel;
    ui::FitLabel(ui::Node("Message", panel, kCentre, {0, 180}, {740, 400}),
                 "We and our partners would like to show you ads that fit your interests. "
                 "You may accept or refuse personalised ads: the game plays the same.",
                 52, kInk, true);
    popup.privacyPolicyButton =
        ui::Button(ui::Node("Policy", panel, kCentre, {0, -110}, {580, 140}), "button_blue",
                   "Privacy policy", 60);
    // Refuse and Accept sit 380 units apart and are 340 wide, which leaves a gap of 40 between
    // them.
    popup.cancelButton = ui::Button(ui::Node("Refuse", panel, {0.5f, 0}, {-190, 180}, {340, 180}),
                                    "button_red", "Refuse", 72);
    popup.acceptButton = ui::Button(ui::Node("Accept", panel, {0.5f, 0}, {190, 180}, {340, 180}),
                                    "button_green", "Accept", 72);
}

void GDPR::OnEnable() {
    Popup::OnEnable();
    Bind(acceptButton, acceptKey_, &GDPR::OnUserClickAccept);
    Bind(cancelButton, cancelKey_, &GDPR::OnUserClickCancel);
    Bind(privacyPolicyButton, policyKey_, &GDPR::OnUserClickPrivacyPolicy);
}

// Takes 0 for accepted and 1 for refused; -1 must not be passed, since GDPRPopupManager reads it
// as no answer yet.
void GDPR::Answer(int npa) {
    // While the popup closes, a tap on the other button must not overwrite the answer already
    // given.
    if (isClosing()) return;
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    prefs.SetInt(StoredKeys::Npa, npa);
    // Saved before closing, so the answer is handed to storage while the question is still up.
    prefs.Save();
    Close();
}

void GDPR::OnUserClickAccept() {
    Answer(0);
}

void GDPR::OnUserClickCancel() {
    Answer(1);
}

void GDPR::OnUserClickPrivacyPolicy() {
    auto settings = hx::Engine::Current().records().Load<GameSettings>(GameSettings::kPath);
    // A missing settings record and an empty address end the same way: a warning, with the
    // question still open.
    if (!settings || settings->privacyPolicyUrl.empty()) {
        hx::Log::Warning("No privacy policy address in the game settings");
        return;
    }
    hx::Platform::Current().OpenURL(settings->privacyPolicyUrl);
}

void GDPR::DeclareFields(hx::PressFields& fields) {
    fields.Class("GDPR")
        .Field("acceptButton", acceptButton)
        .Field("cancelButton", cancelButton)
        .Field("privacyPolicyButton", privacyPolicyButton);
}

}  // namespace hexpop

#include "payment/card/PasswordShower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace hexpop {

namespace {
void Switch(hx::InputField* input, hx::GameObject* showButton, hx::GameObject* hideButton,
            bool shown) {
    if (showButton) showButton->SetActive(!shown);
    if (hideButton) hideButton->SetActive(shown);
    if (!input) return;
    input->SetContentType(shown ? hx::InputField::EContentType::Standard
                                : hx::InputField::EContentType::Password);
    input->SetTextWithoutNotify(input->text());  // shown again in its new form
}
}  // namespace

PasswordShower::PasswordShower(hx::InputField* input)
    : PasswordShower(input ? &input->transform() : nullptr) {}

PasswordShower::PasswordShower(hx::Transform* node) : parent(node) {
    if (!node) return;
    inputField = node->gameObject().GetComponent<hx::InputField>();
    if (hx::Transform* t = node->Find("OnShowPSW")) gob_showpsw = &t->gameObject();
    if (hx::Transform* t = node->Find("OnHidePSW")) gob_hidepsw = &t->gameObject();
    // The buttons hold their own handles: the shower may go before them.
    for (bool shown : {true, false}) {
        hx::GameObject* go = shown ? gob_showpsw.Get() : gob_hidepsw.Get();
        auto* button = go ? go->GetComponent<hx::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener(
            [input = inputField, show = gob_showpsw, hide = gob_hidepsw, shown] {
                Switch(input.Get(), show.Get(), hide.Get(), shown);
            });
    }
}

void PasswordShower::OnShowPSW() {
    Switch(inputField.Get(), gob_showpsw.Get(), gob_hidepsw.Get(), true);
}

void PasswordShower::OnHidePSW() {
    Switch(inputField.Get(), gob_showpsw.Get(), gob_hidepsw.Get(), false);
}

}  // namespace hexpop

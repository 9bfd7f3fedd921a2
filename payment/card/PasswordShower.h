#pragma once

#include "engine/core/Object.h"

namespace hx {
class GameObject;
class InputField;
class Transform;
}  // namespace hx

namespace hexpop {

// The eye beside a password field: "OnShowPSW" shows the text, "OnHidePSW" masks it again.
class PasswordShower {
public:
    explicit PasswordShower(hx::Transform* node);
    explicit PasswordShower(hx::InputField* input);

    void OnShowPSW();
    void OnHidePSW();

    hx::Ref<hx::Transform> parent;
    hx::Ref<hx::InputField> inputField;
    hx::Ref<hx::GameObject> gob_showpsw;
    hx::Ref<hx::GameObject> gob_hidepsw;
};

}  // namespace hexpop

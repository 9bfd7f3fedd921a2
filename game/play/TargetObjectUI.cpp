/*
 * Shows one target's count, tick and cross through child objects that Awake looks up by name.
 * Parts that are not found are skipped.
 */
#include "game/play/TargetObjectUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace hexpop {

void TargetObjectUI::Awake() {
    auto child = [this](const char* name) -> hx::GameObject* {
        hx::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    // A reference set beforehand is kept; only unset ones are looked up.
    if (!countUI)
        if (auto* go = child("Count")) countUI = go->GetComponent<hx::Text>();
    if (!check) check = child("Check");
    if (!fail) fail = child("Fail");
    if (!image)
        if (auto* go = child("Icon")) image = go->GetComponent<hx::UiImage>();
}

void TargetObjectUI::UpdateTarget(int count, bool isDone, int getMoves) {
    if (countUI) countUI->SetText(std::to_string(count));
    if (check) check->SetActive(isDone);
    // Count 2 with 0 moves left shows the cross and the 2; a finished target with 0 moves shows
    // only the tick.
    if (fail) fail->SetActive(getMoves < 1 && !isDone);
    // The number gives way to the tick; beside the cross it still shows what was missing.
    if (countUI) countUI->gameObject().SetActive(!isDone);
}

void TargetObjectUI::SetIcon(const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace hexpop

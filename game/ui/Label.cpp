/*
 * Writes to the assigned text, or else to the one found on its own object.
 */
#include "game/ui/Label.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace hexpop {

void Label::Awake() {
    if (!label) label = GetComponent<hx::Text>();
}

void Label::SetText(const std::string& text) {
    // Repeats the lookup from Awake, so a call that comes earlier still finds the text.
    if (!label) label = GetComponent<hx::Text>();
    if (hx::Text* t = label.Get()) t->SetText(text);
}

}  // namespace hexpop

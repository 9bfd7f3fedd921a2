#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx {

// A tappable control. A tap (down and up on it) or Click() runs onClick when the button is
// active and interactable, canvas groups included; onClick.Invoke() runs the listeners
// regardless.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // What a tap does, with the same checks, without the raycast. Kinds of button that add
    // to a click (a cooldown, a sound) override it.
    virtual void Click();
};

}  // namespace hx

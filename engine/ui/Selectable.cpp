/*
 * Turns pointer, selection and interactability changes into the look of one target graphic. The
 * event handlers record a flag and call UpdateState, which derives a single state from the flags
 * and applies it as a tint or a sprite. The state is recomputed instead of stored, so a change
 * made elsewhere, such as in a canvas group, needs an UpdateState call to show.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"

HX_ENUM_NAMES(hx::Selectable::ETransition, {hx::Selectable::ETransition::None, "None"},
              {hx::Selectable::ETransition::ColorTint, "ColorTint"},
              {hx::Selectable::ETransition::SpriteSwap, "SpriteSwap"});

namespace hx {

void Selectable::Configure(const RecordReader& values) {
    values.Field("interactable", interactable_);
    values.Field("transition", transition);
    if (values.Has("targetGraphic")) {
        values.Field("targetGraphic", targetPath_);
        targetConfigured_ = true;
    }
    values.Field("normalColor", normalColor);
    values.Field("highlightedColor", highlightedColor);
    values.Field("pressedColor", pressedColor);
    values.Field("selectedColor", selectedColor);
    values.Field("disabledColor", disabledColor);
    values.Field("colorMultiplier", colorMultiplier);
    values.Field("highlightedSprite", highlightedSprite);
    values.Field("pressedSprite", pressedSprite);
    values.Field("selectedSprite", selectedSprite);
    values.Field("disabledSprite", disabledSprite);
}

// A graphic that is already set is kept, so one given through SetTargetGraphic wins over the path.
// A path that finds nothing leaves the target null, and the next UpdateState looks again.
void Selectable::ResolveTarget() {
    if (targetGraphic_) return;
    if (targetConfigured_ && !targetPath_.empty()) {
        if (Transform* t = transform().Find(targetPath_))
            targetGraphic_ = t->gameObject().GetComponent<Graphic>();
    } else {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::Awake() {
    ResolveTarget();
}

void Selectable::OnEnable() {
    UpdateState();
}

void Selectable::OnDisable() {
    // Dropped so that a press or hover from before does not show when OnEnable applies the state
    // again.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic()) g->SetTransitionTint(Color::White());
}

void Selectable::SetInteractable(bool value) {
    // Stored before the deselection, so that a handler run by it already sees the control as not
    // interactable.
    interactable_ = value;
    if (!value) {
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority. A press dragged off the control has pointerDown_ without
// pointerInside_, so it shows Selected or Normal, and turns Pressed again when the pointer
// returns.
Selectable::EState Selectable::currentState() const {
    if (!IsInteractable()) return EState::Disabled;
    if (pointerDown_ && pointerInside_) return EState::Pressed;
    if (selected_) return EState::Selected;
    if (pointerInside_) return EState::Highlighted;
    return EState::Normal;
}

void Selectable::UpdateState() {
    ResolveTarget();
    Graphic* g = targetGraphic();
    if (!g) return;
    EState s = currentState();
    if (transition == ETransition::ColorTint) {
        Color c = s == EState::Disabled      ? disabledColor
                  : s == EState::Pressed     ? pressedColor
                  : s == EState::Selected    ? selectedColor
                  : s == EState::Highlighted ? highlightedColor
                                             : normalColor;
        // Alpha is scaled too: with a multiplier of 2, the default disabled alpha of 0.5 becomes
        // 1.
        c = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
             c.a * colorMultiplier};
        g->SetTransitionTint(c);
    } else if (transition == ETransition::SpriteSwap) {
        if (auto* img = dynamic_cast<UiImage*>(g)) {
            // The last branch is a temporary, so the whole conditional yields a temporary string,
            // which the const reference keeps alive to the end of the block.
            const std::string& name = s == EState::Disabled      ? disabledSprite
                                      : s == EState::Pressed     ? pressedSprite
                                      : s == EState::Selected    ? selectedSprite
                                      : s == EState::Highlighted ? highlightedSprite
                                                                 : std::string();
            img->SetOverrideSprite(name);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    }
    // Recorded even when not interactable: currentState tests Disabled first, so the press shows
    // only if the control becomes interactable while held.
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateState();
}

}  // namespace hx

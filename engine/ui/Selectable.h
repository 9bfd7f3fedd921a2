#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace hx {

class Graphic;

// Base of the controls: interactability (its own flag and the canvas groups above it), the
// pointer state and the transition of its target graphic (tint colours or sprite swap).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ETransition { None, ColorTint, SpriteSwap };
    enum class EState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Recipe keys: "interactable", "transition", "targetGraphic" (a path below this object;
    // "" for its own graphic), "normalColor", "highlightedColor", "pressedColor",
    // "selectedColor", "disabledColor", "colorMultiplier", "highlightedSprite",
    // "pressedSprite", "selectedSprite", "disabledSprite".
    void Configure(const RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it. Kinds that show their state in a part
    // of their own (an icon's colour) override it.
    virtual bool IsInteractable() const;
    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

    ETransition transition = ETransition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    EState currentState() const;
    // Re-applies the transition for the current state (after interactable or groups change).
    void UpdateState();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void ResolveTarget();
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    std::string targetPath_;
    bool targetConfigured_ = false;
};

}  // namespace hx

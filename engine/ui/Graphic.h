#pragma once

#include "engine/core/Colored.h"
#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

namespace hx {

class Canvas;
class RectTransform;

enum class EUiMaterial { Default, Greyscale };

// Something drawn on a canvas and hit by UI raycasts: images, texts, or a plain coloured
// rect (this base). The canvas finds graphics by walking its hierarchy in order, so later
// siblings draw on top.
class Graphic : public Component, public IColored {
public:
    // Recipe keys: "color", "raycastTarget", "material" ("Default" or "Greyscale").
    void Configure(const RecordReader& values) override;

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    bool raycastTarget = true;
    EUiMaterial material = EUiMaterial::Default;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Fills the mesh with this graphic's quads in local rect coordinates.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // A finer hit test after the rect test (screen point); true by default.
    virtual bool Raycast(Vec2 screenPoint) const {
        (void)screenPoint;
        return true;
    }

    // Layout sizes (text and sprites report their natural size).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

    // Extra alpha and tint kept apart from the colour: toggles fade their check mark, the
    // selectable transitions tint their target. Changes apply at once (duration ignored).
    void CrossFadeAlpha(float alpha, float duration = 0, bool ignoreTimeScale = true);
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    Color transitionTint() const { return transitionTint_; }
    // The colour the quads get: colour × tint, alpha × cross-fade alpha.
    Color drawColor() const;

protected:
    Color color_ = Color::White();
    Color transitionTint_ = Color::White();
    float crossFadeAlpha_ = 1;
};

}  // namespace hx

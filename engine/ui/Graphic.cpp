/*
 * Gives a graphic its recipe values, its default mesh of one full-rect quad, and the final colour
 * that derived graphics can use for theirs.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::EUiMaterial, {hx::EUiMaterial::Default, "Default"},
              {hx::EUiMaterial::Greyscale, "Greyscale"});

namespace hx {

void Graphic::Configure(const RecordReader& values) {
    values.Field("color", color_);
    values.Field("raycastTarget", raycastTarget);
    values.Field("material", material);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    // Without a RectTransform there is no rect to fill, so the mesh is left as it came.
    if (!rt) return;
    mesh.AddRect(0, rt->rect(), {0, 0}, {1, 1}, drawColor());
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    crossFadeAlpha_ = alpha;
}

Color Graphic::drawColor() const {
    Color c = color_ * transitionTint_;
    // Fading leaves color_ untouched: alpha 0.8 with a white tint and a fade of 0.5 draws at 0.4.
    c.a *= crossFadeAlpha_;
    return c;
}

}  // namespace hx

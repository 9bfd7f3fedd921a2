/*
 * Resizes a RectTransform to the minimum or preferred size of its content, one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::ContentSizeFitter::EFitMode,
              {hx::ContentSizeFitter::EFitMode::Unconstrained, "Unconstrained"},
              {hx::ContentSizeFitter::EFitMode::MinSize, "MinSize"},
              {hx::ContentSizeFitter::EFitMode::PreferredSize, "PreferredSize"});

namespace hx {

void ContentSizeFitter::Configure(const RecordReader& values) {
    values.Field("horizontalFit", horizontalFit);
    values.Field("verticalFit", verticalFit);
}

// Axis 0 is width and 1 is height. An unconstrained axis, or an object without a RectTransform, is
// left alone.
void ContentSizeFitter::Fit(int axis) {
    EFitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == EFitMode::Unconstrained) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    // The group's sizes depend on its children: ask it before reading them.
    for (LayoutGroup* g : gameObject().GetComponents<LayoutGroup>()) {
        // Needed for the height too, because the vertical calculation works on the children
        // gathered here.
        g->CalculateLayoutInputHorizontal();  // also gathers the children
        if (axis == 1) g->CalculateLayoutInputVertical();
    }
    float size = mode == EFitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                           : LayoutUtility::GetPreferredSize(gameObject(), axis);
    float current = axis == 0 ? rt->rect().width : rt->rect().height;
    // Differences up to 0.0001 are ignored, so repeated layout passes do not keep setting a size
    // that has already settled.
    if (std::fabs(current - size) > 1e-4f)
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::EAxis::Horizontal : RectTransform::EAxis::Vertical, size);
}

}  // namespace hx

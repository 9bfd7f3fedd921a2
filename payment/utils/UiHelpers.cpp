/*
 * Measures a list's template cell once at construction and draws random palette colours.
 */
#include "payment/utils/UiHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hexpop {

CellMould::CellMould(hx::RectTransform* content_, float cellSpace_)
    : cellSpace(cellSpace_), content(content_) {
    hx::Transform* temp = content_ ? content_->Find(TemplateName) : nullptr;
    if (temp) cellTemp = &temp->gameObject();
    auto* rect = dynamic_cast<hx::RectTransform*>(temp);
    // Holds for a missing child and for one that is not a rect; in the second case cellTemp is
    // already set while the width and height stay 0.
    if (!rect) {
        hx::Log::Warning(std::string("CellMould: no rect named ") + TemplateName + " under " +
                         (content_ ? content_->gameObject().name : std::string("nothing")));
        return;
    }
    cellWidth = rect->rect().width;
    cellHeight = rect->rect().height;
}

hx::Color Colors::GetRandColor() {
    int i = hx::Engine::Current().random().Range(0, static_cast<int>(colors.size()));
    return colors[static_cast<size_t>(i)];
}

}  // namespace hexpop

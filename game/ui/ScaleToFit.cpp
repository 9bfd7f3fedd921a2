#include "game/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

float ScaleToFit::ScaleFor(hx::Vec2 box, hx::Vec2 room) {
    float scale = 1;
    if (box.x > 0 && room.x > 0) scale = std::min(scale, room.x / box.x);
    if (box.y > 0 && room.y > 0) scale = std::min(scale, room.y / box.y);
    return scale;
}

void ScaleToFit::Fit() {
    auto* rect = dynamic_cast<hx::RectTransform*>(&transform());
    auto* parent = rect ? dynamic_cast<hx::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    const hx::Vec2 box =
        size.x > 0 && size.y > 0 ? size : hx::Vec2{rect->rect().width, rect->rect().height};
    const float scale = ScaleFor(box, {parent->rect().width, parent->rect().height});
    const hx::Vec3 now = rect->localScale();
    if (now.x != scale || now.y != scale) rect->SetLocalScale({scale, scale, 1});
}

void ScaleToFit::Configure(const hx::RecordReader& values) {
    values.Field("size", size);
}

}  // namespace hexpop

/*
 * Computes one uniform scale from two limits, the parent's size and an optional band at its top,
 * and writes it to the rectangle. The two static functions hold the arithmetic and touch no
 * object, while Fit gathers their inputs and takes the smaller result.
 */
#include "game/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

float ScaleToFit::ScaleFor(hx::Vec2 box, hx::Vec2 room) {
    float scale = 1;
    // A side that is not positive sets no limit. A box of 800 by 1000 in a room of 400 by 800
    // gives min(0.5, 0.8) = 0.5.
    if (box.x > 0 && room.x > 0) scale = std::min(scale, room.x / box.x);
    if (box.y > 0 && room.y > 0) scale = std::min(scale, room.y / box.y);
    return scale;
}

float ScaleToFit::ScaleBelow(float reachUp, float centreY, float roomHeight, float reserveTop) {
    if (reachUp <= 0 || reserveTop <= 0) return 1;
    // With roomHeight 1000, reserveTop 100 and centreY 50 the room is 350, so a reachUp of 500
    // gives 0.7.
    const float room = roomHeight / 2 - reserveTop - centreY;
    return std::clamp(room / reachUp, 0.1f, 1.0f);
}

void ScaleToFit::Fit() {
    auto* rect = dynamic_cast<hx::RectTransform*>(&transform());
    auto* parent = rect ? dynamic_cast<hx::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    const hx::Vec2 box =
        size.x > 0 && size.y > 0 ? size : hx::Vec2{rect->rect().width, rect->rect().height};
    float scale = ScaleFor(box, {parent->rect().width, parent->rect().height});
    // The centre's height over the parent's middle, for a piece anchored at the middle.
    if (reserveTop > 0)
        scale = std::min(scale, ScaleBelow(reachUp, rect->anchoredPosition().y,
                                           parent->rect().height, reserveTop));
    const hx::Vec3 now = rect->localScale();
    // Written only on a change, as this runs every frame.
    if (now.x != scale || now.y != scale) rect->SetLocalScale({scale, scale, 1});
}

void ScaleToFit::Configure(const hx::RecordReader& values) {
    values.Field("size", size).Field("reachUp", reachUp).Field("reserveTop", reserveTop);
}

}  // namespace hexpop

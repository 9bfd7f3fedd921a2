/*
 * Moves the label around center, working out its place from the clock in each frame instead of
 * adding up steps. Center therefore has to be taken anew whenever the label is placed, as
 * OnEnabled and SetPosition do.
 */
#include "game/items/attachables/RandomDestructor.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/items/attachables/ExtraItem.h"
#include "game/shooting/Ball.h"

namespace hexpop {

void RandomDestructor::OnEnabled() {
    LabelItem::OnEnabled();
    center = transform().localPosition();
}

void RandomDestructor::SetPosition(hx::Vec3 /*position*/) {
    Ball* b = ball();
    const hx::Vec3 at = b ? b->transform().position() : transform().position();
    transform().SetPosition(at + ExtraItem::kCorner);
    transform().SetRotation(ExtraItem::kTilt);
    // It circles around the corner it was put on.
    center = transform().localPosition();
}

void RandomDestructor::Update() {
    const float t = hx::Time::time();
    // At t = 0 the offset is (0, 0.2), the top of the circle; it then moves left,
    // counter-clockwise, and a full turn takes pi seconds, about 3.14.
    transform().SetLocalPosition(center + hx::Vec3{std::sin(-kCircleSpeed * t) * kCircleRadius,
                                                   std::cos(-kCircleSpeed * t) * kCircleRadius, 0});
    transform().SetLocalRotation(t * kSpin);
}

}  // namespace hexpop

/*
 * Shifts the object along its local x by speed times the frame time and turns it round at either
 * threshold.
 */
#include "game/ui/CloudAnimation.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace hexpop {

void CloudAnimation::Update() {
    hx::Vec3 p = transform().localPosition();
    const float step = speed * hx::Time::deltaTime();
    if (moveRight) {
        p.x += step;
        // Held at the threshold, so a long frame cannot carry it beyond: from 4.9 with a step of
        // 0.3 and a threshold of 5 it stops at 5, then turns back.
        if (p.x > rightThreshold) {
            p.x = rightThreshold;
            moveRight = false;
        }
    } else {
        p.x -= step;
        if (p.x < leftThreshold) {
            p.x = leftThreshold;
            moveRight = true;
        }
    }
    transform().SetLocalPosition(p);
}

}  // namespace hexpop

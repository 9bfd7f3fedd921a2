/*
 * Runs the base touch handling first, then destroys the touching ball if it is a ColorBall.
 */
#include "game/items/Sharp.h"

#include "game/shooting/ColorBall.h"

namespace hexpop {

void Sharp::OnDirectlyTouched(Ball* touchedByBall) {
    Ball::OnDirectlyTouched(touchedByBall);
    if (auto* c = dynamic_cast<ColorBall*>(touchedByBall)) c->DestroyBall();
}

}  // namespace hexpop

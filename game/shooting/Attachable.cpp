/*
 * Gives a layer on a ball its default behaviour: it remembers its ball and counts as destroyed
 * once its game object is inactive.
 */
#include "game/shooting/Attachable.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "game/shooting/Ball.h"

namespace hexpop {

void Attachable::AttachTo(Ball& ball) {
    attachedTo = &ball;
}

// This default ignores the options and always succeeds.
bool Attachable::DestroyItem(const BallDestructionOptions& /*options*/) {
    gameObject().SetActive(false);
    return true;
}

void Attachable::Configure(const hx::RecordReader& values) {
    Targetable::Configure(values);
    values.Field("destroyProperties", destroyProperties)
        .Field("isProtectingBall", isProtectingBall);
}

}  // namespace hexpop

/*
 * Clears the ball's hidden reference when the item goes, provided that it still points at this
 * item.
 */
#include "game/items/attachables/Hidden.h"

#include "game/shooting/Ball.h"

namespace hexpop {

bool Hidden::DestroyItem(const BallDestructionOptions& options) {
    Attachable::DestroyItem(options);
    if (Ball* b = ball(); b && b->hidden.Get() == this) b->hidden.Reset();
    return true;
}

}  // namespace hexpop

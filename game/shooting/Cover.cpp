/*
 * Takes a cover off its ball, tells the caller through the return value whether the ball goes with
 * it, and stacks the cover's sprites by row.
 */
#include "game/shooting/Cover.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/Ball.h"

namespace hexpop {

bool Cover::DestroyItem(const BallDestructionOptions& options) {
    Attachable::DestroyItem(options);
    if (!isProtectingBall) return true;
    if (Ball* b = ball()) {
        // A ball that already holds another cover keeps it. The reference is emptied first, so
        // this cover is no longer named when Uncover runs.
        if (b->cover.Get() == this) b->cover.Reset();
        b->Uncover();
    }
    return false;
}

void Cover::AdjustSortingOrder(int y) {
    int index = 0;
    for (hx::SpriteRenderer* r : GetComponentsInChildren<hx::SpriteRenderer>(true))
        r->SetSortingOrder(y + index++);
}

void Cover::Configure(const hx::RecordReader& values) {
    Attachable::Configure(values);
    values.Field("isProtectingBall", isProtectingBall)
        .Field("destroyProperties", destroyProperties);
}

}  // namespace hexpop

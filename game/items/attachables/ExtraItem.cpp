/*
 * Ties the label to its ball's cover through a handler on the cover's destroy event, kept under a
 * key made from the label. ChangeAttributes makes or moves the binding, and DestroyItem undoes it
 * before the base class removes the label.
 */
#include "game/items/attachables/ExtraItem.h"

#include "engine/core/Transform.h"
#include "game/shooting/Ball.h"

namespace hexpop {

namespace {
CallbackKey CoverKey(const ExtraItem* item) {
    return CallbackKey::OfOwner(item, 0xe1);
}
}  // namespace

void ExtraItem::ChangeAttributes(const Level* /*level*/) {
    Ball* b = ball();
    Cover* cover = b ? b->cover.Get() : nullptr;
    // A repeated call with the same cover adds no second handler, and a ball without a cover
    // leaves an earlier binding as it is.
    if (!cover || boundTo_.Get() == cover) return;
    if (Cover* old = boundTo_.Get()) old->OnDestroyHandlers.Unsubscribe(CoverKey(this));
    hx::Ref<ExtraItem> self(this);
    cover->OnDestroyHandlers.Subscribe(CoverKey(this), [self](const BallDestructionOptions& o) {
        if (self) self->DestroyThisItem(o);
    });
    boundTo_ = cover;
}

bool ExtraItem::DestroyItem(const BallDestructionOptions& options) {
    // Unbinds first, so that a cover breaking later no longer calls this label.
    if (Cover* cover = boundTo_.Get()) cover->OnDestroyHandlers.Unsubscribe(CoverKey(this));
    boundTo_.Reset();
    return LabelItem::DestroyItem(options);
}

void ExtraItem::SetPosition(hx::Vec3 /*position*/) {
    Ball* b = ball();
    const hx::Vec3 at = b ? b->transform().position() : transform().position();
    transform().SetPosition(at + kCorner);
    transform().SetRotation(kTilt);
}

}  // namespace hexpop

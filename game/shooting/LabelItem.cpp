/*
 * Keeps a label subscribed to LevelLoaded while it is enabled, and clears the ball's reference
 * when the label is destroyed.
 */
#include "game/shooting/LabelItem.h"

#include "game/shooting/Ball.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
// A lambda cannot be compared with another, so subscribing and unsubscribing find each other
// through this key.
CallbackKey LevelLoadedKey(const LabelItem* label) {
    return CallbackKey::OfOwner(label, 0x1abe1);
}
}  // namespace

void LabelItem::OnEnabled() {
    Attachable::OnEnabled();
    if (listening_) return;
    EventManager::Get<EGameEvent::LevelLoaded>().Subscribe(
        LevelLoadedKey(this), [this](const Level* level) { ChangeAttributes(level); });
    listening_ = true;
}

void LabelItem::OnDisabled() {
    if (!listening_) return;
    EventManager::Get<EGameEvent::LevelLoaded>().Unsubscribe(LevelLoadedKey(this));
    listening_ = false;
}

void LabelItem::OnTouched(Ball* /*touchedByBall*/, Ball* /*thisBall*/) {
    DestroyItem();
}

bool LabelItem::DestroyItem(const BallDestructionOptions& options) {
    // Done before the base call, so the ball stops naming a label that is being destroyed; another
    // label on the ball stays.
    if (Ball* b = ball(); b && b->label.Get() == this) b->label.Reset();
    Attachable::DestroyItem(options);
    return true;
}

}  // namespace hexpop

/*
 * Plays a pooled coin's flight as one tween sequence: a random wait of up to 0.5 s, then growth,
 * spin and move together. When the whole sequence completes, the callback runs and the coin
 * returns to its pool.
 */
#include "game/ui/CoinAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/shooting/PoolObject.h"
#include "game/ui/ScreenRandom.h"

namespace hexpop {

void CoinAnim::StartAnim(hx::Vec3 targetPos, std::function<void()> callback) {
    _callback = std::move(callback);
    hx::Random& random = ScreenRandom();
    const float delay = random.Value() * 0.5f;
    const float angle = static_cast<float>(random.Range(0, 360));
    hx::Transform& t = transform();
    t.SetLocalScale({0, 0, 0});
    // A reused coin may still have a sequence, and two of them would pull at the same transform.
    if (sequence) sequence.Kill();
    hx::Ref<CoinAnim> self(this);
    // Runs on unscaled time, so coins fly while the game is paused, and is linked to the object so
    // that it ends with it.
    sequence = hx::DOTween::Sequence().SetUpdate(true).SetLink(&gameObject());
    sequence.AppendInterval(delay);
    sequence.Append(hx::DOScale(t, 1.0f, 0.5f).SetEase(hx::EEase::OutBack));
    // Five loops of 1 s make this the longest part, and completion waits for it, not for the 0.3 s
    // move.
    sequence.Join(hx::DORotateBy(t, angle, 1.0f)
                      .SetEase(hx::EEase::Linear)
                      .SetLoops(5, hx::ELoopType::Incremental));
    sequence.Join(hx::DOMove(t, targetPos, 0.3f).SetEase(hx::EEase::Linear));
    sequence.OnComplete([self] {
        if (!self) return;
        // Taken out of the member first, as the callback may start or destroy this coin; hence
        // self is checked again after it.
        if (auto done = std::move(self->_callback)) done();
        if (self) PoolObject::Return(&self->gameObject());
    });
}

void CoinAnim::OnDisable() {
    // A coin switched off in flight stops without completing, so its callback does not run.
    if (sequence) sequence.Kill();
}

}  // namespace hexpop

/*
 * Gives exploding balls a shared course: DestroyBall fires the derived class's Activate, then
 * hands over to the ball's ordinary destruction. The activated flag, cleared on enabling and set
 * by the first accepted hit, keeps a second hit from setting the ball off again. The remaining
 * methods are helpers for an Activate: one starts the ripple, one filters targets, one queues a
 * target's destruction on a tween and one asks for the check for separated balls.
 */
#include "game/items/extra/ExplosiveBall.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "game/clearing/WaveEffectProcessor.h"
#include "game/shooting/BallDestruction.h"
#include "game/shooting/BallSound.h"
#include "game/system/EventManager.h"

namespace hexpop {

void ExplosiveBall::OnEnabled() {
    Ball::OnEnabled();
    activated = false;
    // Every explosion is heard: bombs skip the one-copy limit of ordinary balls.
    ballSoundable = std::make_unique<BallSoundBomb>();
}

bool ExplosiveBall::DestroyBall(const BallDestructionOptions& options) {
    // A hit refused by CanDestroyNow leaves activated false, so a later hit can still set the ball
    // off.
    if (ballDestruction->CanDestroyNow() && !activated) {
        if (ballSoundable) ballSoundable->PlayExplosionSound(activateSound);
        // Set before Activate, so a hit that comes back to this ball during its own explosion does
        // not start another.
        activated = true;
        Activate();
    }
    return ballDestruction->DestroyBall(options);
}

void ExplosiveBall::OnFinished() {
    EventManager::Get<EGameEvent::CheckSeparatedBalls>().Invoke();
}

void ExplosiveBall::StartWave() {
    if (auto* wave = WaveEffectProcessor::instance())
        wave->AnimateWaveEffect(this, transform().position() + hx::Vec3{0, 0.5f, 0}, kWaveLayers,
                                kWaveRadius, kWaveDuration, kWaveLayerDelay, kWaveStartDelay);
}

bool ExplosiveBall::DestroyableByExplosion(const Ball* ball) {
    return hx::IsAlive(ball) && ball->GetDestroyProperties().destroyByExplosion;
}

void ExplosiveBall::AppendDestroyStep(hx::Tween& sequence, Ball* ball,
                                      const BallDestructionOptions& options) {
    hx::Ref<Ball> target(ball);
    // Copied now, because the step compares it with the ball's position when it runs: a ball
    // picked in slot (3, 4) and standing in (5, 1) by then is left alone.
    const Vec2Int slot = ball->position;
    sequence.AppendCallback([target, slot, options] {
        Ball* b = target.Get();
        const bool onField = b && b->gameObject().activeInHierarchy() &&
                             b->HasFlag(EBallFlags::Pinned) &&
                             !b->HasFlag(EBallFlags::Destroying) && b->position == slot;
        if (onField) b->DestroyBall(options);
    });
}

void ExplosiveBall::Configure(const hx::RecordReader& values) {
    Ball::Configure(values);
    values.Field("explosionFXBubble", explosionFXBubble)
        .Field("explosionBubbleSound", explosionBubbleSound)
        .Field("activateSound", activateSound);
}

}  // namespace hexpop

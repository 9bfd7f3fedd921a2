/*
 * Takes a pooled seeker through drift, flight and landing. Init resets it, StartFly ends the
 * drift, and LookForTarget claims a ball from the manager, listens for its destruction and
 * restarts the flight from the current place. Update moves the seeker along its arc and calls
 * Finish at the end, which destroys the ball and returns the seeker to the pool. Whenever the
 * target is lost on the way, control comes back to LookForTarget.
 */
#include "game/items/attachables/RandomDestructorOffspring.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/items/attachables/RandomDesctructorManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/PoolObject.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
CallbackKey TargetKey(const RandomDestructorOffspring* seeker) {
    return CallbackKey::OfOwner(seeker, 0x5ee);
}

hx::Vec3 Toward(hx::Vec3 from, hx::Vec3 to, float fraction) {
    return from + (to - from) * hx::Mathf::Clamp01(fraction);
}
}  // namespace

void RandomDestructorOffspring::Configure(const hx::RecordReader& values) {
    values.Field("speed", speed)
        .Field("destroySound", destroySound)
        .Field("fxTemplate", fxTemplate_);
}

void RandomDestructorOffspring::Init(hx::Vec3 position, RandomDesctructorManager* manager) {
    randomDesctructorManager = manager;
    reachedTarget = false;
    hasCheckedAtHalfway = false;
    flying_ = false;
    finished_ = false;
    // Drops the handler and the claim that an earlier use may have left on a ball.
    StopListening();
    transform().SetPosition(position);
    const hx::Vec2 spread = hx::Engine::Current().random().InsideUnitCircle() * kIdleSpread;
    randomIdlePosition = position + hx::Vec3{spread.x, spread.y, 0};
}

void RandomDestructorOffspring::StartFly() {
    if (finished_) return;
    flying_ = true;
    startPosition = transform().position();
    startTime = hx::Time::time();
    LookForTarget();
}

void RandomDestructorOffspring::LookForTarget() {
    // Once Finish has begun, a late callback must not claim another ball.
    if (reachedTarget) return;
    StopListening();
    Ball* target = nullptr;
    if (auto* manager = randomDesctructorManager.Get())
        target = manager->GetTarget(*this, transform().position());
    if (!target) {
        // StopListening has already cleared targetBall, so Finish has no ball to check or destroy
        // and ends the seeker where it is.
        Finish();
        return;
    }
    Listen(target);
    startTime = hx::Time::time();
    startPosition = transform().position();
    hasCheckedAtHalfway = false;
}

void RandomDestructorOffspring::Listen(Ball* ball) {
    targetBall = ball;
    hx::Ref<RandomDestructorOffspring> self(this);
    // Runs when something else destroys the ball first; Finish unsubscribes before it destroys the
    // ball itself.
    ball->OnDestroyHandlers.Subscribe(TargetKey(this), [self](const BallDestructionOptions&) {
        if (self) self->LookForTarget();
    });
}

void RandomDestructorOffspring::StopListening() {
    Ball* old = targetBall.Get();
    // The handler and the claim are given up together, so that a ball dropped by this seeker is
    // free for others. If the ball object no longer exists its entry stays in the map, where
    // Claimed ignores it.
    if (old) {
        old->OnDestroyHandlers.Unsubscribe(TargetKey(this));
        if (auto* manager = randomDesctructorManager.Get()) manager->Release(old, this);
    }
    targetBall.Reset();
}

bool RandomDestructorOffspring::CheckTarget() {
    Ball* t = targetBall.Get();
    if (!t) return false;
    const bool gone = !t->gameObject().activeInHierarchy() || t->HasFlag(EBallFlags::Falling) ||
                      t->HasFlag(EBallFlags::Destroying);
    if (!gone) return false;
    LookForTarget();
    return true;
}

void RandomDestructorOffspring::Finish() {
    if (finished_) return;
    // A true result means LookForTarget has already dealt with the lost ball: either a new flight
    // has started, or no ball was left and a nested Finish has completed the landing. Carrying on
    // here would end the new flight early or land twice.
    if (CheckTarget()) return;
    finished_ = true;
    reachedTarget = true;
    flying_ = false;
    if (Ball* t = targetBall.Get()) {
        // StopListening clears targetBall, so the ball is kept in a local reference. Unsubscribing
        // has to come before DestroyBall, or the seeker's own handler would answer the
        // destruction.
        hx::Ref<Ball> target(t);
        StopListening();
        target->DestroyBall();
    }
    if (!fxTemplate_.empty())
        if (hx::GameObject* fx = PoolObject::GetPool(fxTemplate_))
            fx->transform().SetPosition(transform().position());
    BallSound().PlayExplosionSound(destroySound);
    PoolObject::Return(&gameObject());
    EventManager::Get<EGameEvent::CheckSeparatedBalls>().Invoke();
}

void RandomDestructorOffspring::Update() {
    const float dt = hx::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() + dt * kSpin);
    if (finished_) return;
    Ball* target = targetBall.Get();
    if (!target) {
        if (flying_) return;
        // Each frame covers the fraction dt of the way that is left, so a frame of 0.02 s moves
        // the seeker 2% closer and the drift slows down as it nears the idle point.
        transform().SetPosition(Toward(transform().position(), randomIdlePosition, dt));
        const float s = transform().localScale().x;
        transform().SetLocalScale(s + (kIdleScale - s) * hx::Mathf::Clamp01(dt));
        return;
    }
    // With speed 0.5, p is 0.5 after one second, where the arc adds its full height of 0.5, and 1
    // after two seconds, where the arc is back to zero and the seeker lands.
    const float p = (hx::Time::time() - startTime) * speed;
    // Read anew in each frame, so the flight follows a ball that moves.
    const hx::Vec3 to = target->transform().position();
    const hx::Vec3 arc{0, std::sin(p * hx::kPi) * kArcHeight, 0};
    hx::Vec3 at = Toward(startPosition, to, p) + arc;
    at.z = startPosition.z;
    transform().SetPosition(at);
    const float s = transform().localScale().x;
    transform().SetLocalScale(s + (kFlightScale - s) * hx::Mathf::Clamp01(dt));
    if (p >= 0.5f && !hasCheckedAtHalfway) {
        hasCheckedAtHalfway = true;
        // After a change of target p belongs to the old flight, so this frame must not go on to
        // the landing test.
        if (CheckTarget()) return;
    }
    if (p >= 1) Finish();
}

}  // namespace hexpop

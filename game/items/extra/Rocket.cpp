/*
 * Moves a rocket between two states told apart by the start flag: idling in its bomb and flying.
 * LaunchRocket begins the flight, Update steers it and counts down its time, and Land ends it and
 * runs the callback. Trigger contacts made on the way become delayed calls to Hit, which checks
 * the state again before destroying a ball. Awake records the resting place that OnEnable
 * restores, so it has to run first.
 */
#include "game/items/extra/Rocket.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/DOTween.h"
#include "game/clearing/ScoreManager.h"
#include "game/items/attachables/ExtraScore.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"

namespace hexpop {

void Rocket::Configure(const hx::RecordReader& values) {
    values.Field("faceDirection", faceDirection)
        .Field("launchSound", launchSound)
        .Field("speed", speed)
        .Field("timeToDestroy", timeToDestroy);
}

void Rocket::Awake() {
    rb = GetComponent<hx::Rigidbody2D>();
    col2D = GetComponent<hx::Collider2D>();
    spriteRenderer = GetComponentInChildren<hx::SpriteRenderer>(true);
    if (spriteRenderer) sortingLayer_ = spriteRenderer->sortingLayerID();
    faceDirectionGlobal = transform().TransformDirection(faceDirection);
    initialPosition = transform().position();
    initialPositionLocal = transform().localPosition();
    initialRotationLocal_ = transform().localRotation();
    home_ = transform().parent();
    // The bomb is looked for two levels up: home_ is the node directly above the rocket, and
    // parent the one above that. Without such a node parent and parentBall stay empty, and Land
    // leaves the rocket under its current parent.
    if (hx::Transform* p = transform().parent()) parent = p->parent();
    if (parent) parentBall = parent->gameObject().GetComponent<Ball>();
}

void Rocket::OnEnable() {
    start = false;
    // Back to its own place in the bomb, which may be anywhere on the field by now; a rocket
    // taken again from the pool flies its full time.
    if (home_ && transform().parent() != home_.Get()) transform().SetParent(home_.Get(), false);
    transform().SetLocalPosition(initialPositionLocal);
    transform().SetLocalRotation(initialRotationLocal_);
    timeToDestroy = kFlightSeconds;
    isReturning = false;
    if (rb) rb->SetVelocity({0, 0});
    // The collider is on only during flight, so an idle rocket does not strike the balls around
    // its bomb.
    if (col2D) col2D->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->SetSortingLayerID(sortingLayer_);
}

void Rocket::LaunchRocket(Ball* ignoredBall) {
    ignoreCollision = ignoredBall;
    start = true;
    if (col2D) col2D->SetEnabled(true);
    BallSoundBomb().PlayExplosionSound(launchSound);
    if (spriteRenderer) spriteRenderer->SetSortingLayer("FX");
}

bool Rocket::AnyFlying() {
    for (Rocket* r : hx::FindObjectsOfType<Rocket>())
        if (r->start) return true;
    return false;
}

void Rocket::Update() {
    if (start) {
        faceDirectionGlobal = transform().TransformDirection(faceDirection);
        timeToDestroy -= hx::Time::deltaTime();
        if (timeToDestroy <= 0) {
            Land();
            return;
        }
        // Normalised so that speed alone sets the pace: at the default 50, a flight of 1.5 s
        // covers about 75 units.
        const hx::Vec2 d = faceDirectionGlobal.Normalized();
        if (rb) rb->SetVelocity(d * speed);
        return;
    }
    // Idle: a small wobble along its face direction.
    const hx::Vec3 step = hx::Vec3{faceDirectionGlobal.x, faceDirectionGlobal.y, 0} *
                          (hx::Time::deltaTime() * idleSpeed) * (isReturning ? -1.0f : 1.0f);
    transform().SetLocalPosition(transform().localPosition() + step);
    const float away = (transform().localPosition() - initialPositionLocal).Magnitude();
    // Two separate limits keep the direction from flipping every frame: the rocket turns back
    // beyond 0.1 from its resting place and outward again within 0.01. With a face direction of
    // length 1 that is about 1 s out and 0.9 s back.
    if (!isReturning && away > kIdleReach) isReturning = true;
    if (isReturning && away < kIdleBack) isReturning = false;
}

void Rocket::Land() {
    // Cleared first, because contacts still waiting out their delay test it in Hit and are dropped
    // once the flight is over.
    start = false;
    if (rb) rb->SetVelocity({0, 0});
    if (col2D) col2D->SetEnabled(false);
    if (parent) transform().SetParent(parent.Get(), true);
    if (callback) {
        // Moved out and cleared before the call, so it runs once per flight and a new callback set
        // from inside it is not wiped afterwards.
        auto done = std::move(callback);
        callback = nullptr;
        done();
    }
}

void Rocket::OnTriggerEnter2D(hx::Collider2D& other) {
    hx::Ref<Ball> ball = other.gameObject().GetComponent<Ball>();
    if (!ball) return;
    // Either object may be gone when the delay ends, so both are held as Refs and tested again
    // before Hit.
    hx::Ref<Rocket> self(this);
    hx::DOTween::DelayedCall(
        kContactDelay,
        [self, ball] {
            if (self && ball) self->Hit(ball.Get());
        },
        true)
        .SetLink(this);
}

void Rocket::Hit(Ball* ball) {
    if (!start || ball == ignoreCollision.Get()) return;
    if (!ball->GetDestroyProperties().destroyByExplosion) return;
    if (auto* label = dynamic_cast<ExtraScore*>(ball->label.Get()))
        if (auto* score = ScoreManager::instance()) score->SetMultiplier(label->scoreMultiplier);
    BallDestructionOptions options;
    options.DestroyedBy = parentBall;
    ball->DestroyBall(options);
}

}  // namespace hexpop

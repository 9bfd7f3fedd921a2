/*
 * Flies a creature around its range in local space and rewards balls that hit it. Begin and Charge
 * tween it to a random spot and finish in BeginAnim, which sets starAnim and so enables the
 * vertical bob and the random darts. Update applies the sideways patrol whatever starAnim says.
 * Remove ends the cycle by returning the object to its pool.
 */
#include "game/shooting/Bouncing.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

namespace {
float Uniform(float a, float b) {
    return hx::Engine::Current().random().Range(a, b);
}
}  // namespace

void Bouncing::Configure(const hx::RecordReader& values) {
    values.Field("speed", speed).Field("maxX", maxX).Field("minX", minX);
    values.Field("maxY", maxY).Field("minY", minY).Field("yAmplitude", yAmplitude);
    values.Field("frequency", frequency).Field("changeDirectionRate", rateLimit_);
    values.Field("scaleScore", scaleScore).Field("ballCooldown", ballCooldown);
    values.Field("bounceSound", bounceSound).Field("visuals", visualsChild_);
    changeDirectionRate = rateLimit_;
}

void Bouncing::Awake() {
    animator = GetComponent<hx::Animator>();
    if (hx::Transform* v = transform().Find(visualsChild_)) visuals = v;
}

void Bouncing::OnEnable() {
    starAnim = false;
    if (animator) animator->SetTrigger("RandomFinished");
    // Draws from the stored limit, not from the previous draw, so repeated pool use does not
    // shrink the range.
    changeDirectionRate = Uniform(0.001f, rateLimit_);
    _previousPosition = transform().localPosition();
}

void Bouncing::OnDisable() {
    for (auto& go : disableOnStart)
        if (go) go->SetActive(false);
}

void Bouncing::Begin() {
    starAnim = false;
    hx::Ref<Bouncing> self = this;
    hx::DOLocalMove(transform(), {Uniform(minX, maxX), Uniform(minY, maxY), 0}, 1)
        .SetEase(hx::EEase::OutQuad)
        .OnComplete([self] {
            if (self) self->BeginAnim();
        });
}

void Bouncing::BeginAnim() {
    starAnim = true;
    // The bob swings around the height where the tween ended, so this must be read on arrival.
    posOffset = transform().localPosition();
}

void Bouncing::Charge() {
    starAnim = false;
    // Shifts a random spot by 2 either way and clamps it: in the range -2 to 2, a draw of 0.5
    // becomes 2.5 and then 2, or else -1.5.
    auto jump = [](float lo, float hi) {
        float v = Uniform(lo, hi) + (Uniform(-1, 1) >= 0 ? 2.0f : -2.0f);
        return hx::Mathf::Clamp(v, lo, hi);
    };
    float x = jump(minX, maxX), y = jump(minY, maxY);
    hx::Ref<Bouncing> self = this;
    hx::DOLocalMove(transform(), {x, y, 0}, 0.5f).SetEase(hx::EEase::OutQuad).OnComplete([self] {
        if (self) self->BeginAnim();
    });
}

void Bouncing::Remove() {
    // Drops a running flight first, so two tweens do not pull the transform at once; clearing
    // starAnim then keeps Update from starting another dart.
    hx::DOTween::Kill(&transform());
    starAnim = false;
    float x = Uniform(0, 1) < 0.5f ? 10.0f : -10.0f;
    hx::Ref<hx::GameObject> go = &gameObject();
    hx::DOLocalMoveX(transform(), x, 2).SetEase(hx::EEase::OutQuad).OnComplete([go] {
        if (go) PoolObject::Return(go.Get());
    });
}

void Bouncing::Update() {
    // The chance applies per frame: a rate of 0.005 means one dart in about 200 frames. Charge
    // clears starAnim, so no second dart starts before arrival.
    if (starAnim && Uniform(0, 1) < changeDirectionRate) Charge();
    hx::Transform& t = transform();
    hx::Vec3 p = t.localPosition();
    hx::Vec3 moved = p - _previousPosition;
    // Compares squared length, so moves under 0.00001 units keep the old facing; the stored
    // position stays put and tiny steps add up.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= 0.0000000001f) {
        movedRight_ = p.x - _previousPosition.x > 0;
        _previousPosition = p;
    }
    if (p.x > maxX) direction = -1;
    if (p.x < minX) direction = 1;
    p.x += speed * hx::Time::deltaTime() * static_cast<float>(direction);
    hx::Vec3 s = t.localScale();
    s.x = movedRight_ ? std::fabs(s.x) : -std::fabs(s.x);
    t.SetLocalScale(s);
    if (starAnim) {
        float physicsTime = static_cast<float>(hx::Engine::Current().time().fixedTime);
        // With frequency 1 a full swing takes 2 seconds; at 0.5 seconds the sine is 1 and the
        // creature is yAmplitude above posOffset.y.
        p.y = posOffset.y + yAmplitude * std::sin(physicsTime * hx::kPi * frequency);
    }
    t.SetLocalPosition(p);
}

void Bouncing::OnCollisionEnter2D(const hx::Collision2D& collision) {
    hx::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Ball")) return;
    BallSoundPlayers& sounds = BallSoundPlayers::Get();
    if (sounds.playSound) sounds.playSound("beeBzz");
    float now = hx::Time::time();
    // One cooldown serves all balls. With 0.3, hits at 1.0, 1.2 and 1.35 score on the first and
    // third, since a refused hit does not restart it.
    if (now - lastBallTime < ballCooldown) return;
    lastBallTime = now;
    Ball* ball = other->GetComponent<Ball>();
    if (ball) {
        ++ball->scoreMultiplier;
        LevelGridManager* grid = LevelGridManager::Current();
        if (grid && grid->addScore) grid->addScore(ball->GetScore(), transform().position(), true);
    }
    if (hx::Transform* v = visuals.Get()) {
        hx::DOTween::Kill(v);
        hx::DOScale(*v, scaleScore, 0.1f).SetLoops(2, hx::ELoopType::Yoyo);
    }
    if (sounds.playSound && !bounceSound.empty()) sounds.playSound(bounceSound);
    if (animator) animator->SetTrigger("Bounce");
}

}  // namespace hexpop

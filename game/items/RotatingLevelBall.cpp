/*
 * Turns the balls of a rotating level about a centre ball by means of a separate pivot object.
 * Start builds the pivot, gathers the grid's balls under it and gives the grid two callbacks. A
 * hit reaches Rotate, which only sets the target newRot; Update then eases the pivot towards it
 * frame by frame, and IsRotating reports whether the rest of the turn is still noticeable.
 */
#include "game/items/RotatingLevelBall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"

namespace hexpop {

void RotatingLevelBall::Start() {
    hx::GameObject* rot = hx::GameObject::Create("Rotation", transform().parent());
    rotationTransform = &rot->transform();
    Ball* centre = GetComponent<Ball>();
    if (centre) centre->AddFlag(EBallFlags::Root);
    transform().SetLocalScale(transform().localScale() * 1.2f);
    LevelGridManager* grid = LevelGridManager::Current();
    if (grid) LevelUtils::CleanUpBallsForRotatingLevel(rot->transform(), grid->balls);
    // Put the pivot on the centre without carrying the balls along.
    std::vector<hx::Transform*> children(rot->transform().children());
    for (hx::Transform* c : children) c->SetParent(nullptr, true);
    rot->transform().SetPosition(transform().position());
    for (hx::Transform* c : children) c->SetParent(&rot->transform(), true);
    auto* body = rot->AddComponent<hx::Rigidbody2D>();
    body->SetAngularDrag(1);
    // With its position frozen and no gravity, the body can turn but not drift off the centre.
    body->SetConstraints(hx::ERigidbodyConstraints2D::FreezePosition);
    body->SetGravityScale(0);
    rb = body;
    rot->transform().SetRotation(0);
    // The first target is the centre ball's own rotation, so no turn is asked for before the first
    // hit.
    newRot = transform().rotation();
    if (grid) {
        grid->centerPivot = &transform();
        grid->rotationParent = &rot->transform();
        // The callbacks hold a reference and test it, so a call after this ball is gone does
        // nothing.
        hx::Ref<RotatingLevelBall> self = this;
        grid->rotate = [self](hx::Vec3 p) {
            if (self) self->Rotate(p);
        };
        grid->isRotating = [self] { return self && self->IsRotating(); };
    }
}

void RotatingLevelBall::Rotate(hx::Vec3 ballPosition) {
    hx::Vec2 rotPos = rotationTransform ? rotationTransform->position() : transform().position();
    hx::Vec2 centre = transform().position();
    // While the pivot sits on the centre, u points exactly opposite to v. The angle between them
    // is then 180 degrees wherever the ball hits, and the step is 180 * kStepFraction.
    hx::Vec2 u = rotPos - hx::Vec2(ballPosition);
    hx::Vec2 v = hx::Vec2(ballPosition) - centre;
    float mag = u.Magnitude() * v.Magnitude();
    if (mag < 1e-15f) {
        angle = 0;
    } else {
        // Rounding can push the cosine slightly past 1, where acos would return NaN.
        float c = hx::Mathf::Clamp(hx::Vec2::Dot(u, v) / mag, -1.0f, 1.0f);
        angle = std::acos(c) * hx::kRad2Deg * kStepFraction;
    }
    // A hit right of the centre turns the level counterclockwise; one on the left or straight
    // above or below turns it clockwise.
    if (ballPosition.x > centre.x) angle = -angle;
    // About (0, 0, -1): a positive step turns clockwise.
    newRot = transform().rotation() - angle;
    if (auto& play = BallSoundPlayers::Get().playSound) play("rotation");
}

// Works on the half-angle cosine and sine, the w and z of a quaternion about z. From 0 to 90 with
// dt 0.5 the mix is (0.854, 0.354), which gives 45 degrees.
float RotatingLevelBall::EaseTowards(float current, float target, float dt) {
    // Normalised linear interpolation of the two rotations, along the shorter arc.
    float a = current * hx::kDeg2Rad * 0.5f, b = target * hx::kDeg2Rad * 0.5f;
    float aw = std::cos(a), az = std::sin(a), bw = std::cos(b), bz = std::sin(b);
    // Negating both parts leaves the rotation the same but picks the shorter way round.
    if (aw * bw + az * bz < 0) {
        bw = -bw;
        bz = -bz;
    }
    // The frame time is the share of the remaining turn: a 0.02 s frame covers about 2% of it, so
    // the motion slows towards the target.
    float t = hx::Mathf::Clamp01(dt);
    float w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    float result = 2 * std::atan2(z, w) * hx::kRad2Deg;
    // Stay on the turn count of the current value (the transform keeps multi-turn angles).
    return current + hx::Mathf::DeltaAngle(current, result);
}

bool RotatingLevelBall::IsRotating() const {
    if (!rotationTransform) return false;
    // Because the easing slows near its end, the last degree counts as standing still; otherwise
    // waiting on this would take much longer.
    return std::fabs(hx::Mathf::DeltaAngle(rotationTransform->rotation(), newRot)) > 1.0f;
}

void RotatingLevelBall::Update() {
    hx::Transform* rot = rotationTransform.Get();
    if (!rot) return;
    float current = rot->rotation();
    float half = hx::Mathf::DeltaAngle(current, newRot) * hx::kDeg2Rad * 0.5f;
    // Stops at a difference of about 0.16 degrees, so the pivot still settles after IsRotating has
    // turned false.
    if (std::fabs(std::cos(half)) > 0.999999f) return;
    rot->SetRotation(EaseTowards(current, newRot, hx::Time::deltaTime()));
}

// Empties the grid's callbacks so that it no longer sees a rotating centre.
void RotatingLevelBall::OnDestroy() {
    if (LevelGridManager* grid = LevelGridManager::Current()) {
        grid->rotate = nullptr;
        grid->isRotating = nullptr;
    }
}

}  // namespace hexpop

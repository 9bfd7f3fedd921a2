/*
 * Switches a ball's physics between a kinematic trigger, a falling solid body and a disabled
 * collider. The collider is found or added at construction, while the rigid body is added only
 * when a launch or a fall needs one.
 */
#include "game/shooting/BallColliderHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shooting/Ball.h"

namespace hexpop {

BallColliderHandler::BallColliderHandler(Ball& ball) {
    hx::CircleCollider2D* c = ball.GetComponent<hx::CircleCollider2D>();
    if (!c) {
        c = ball.gameObject().AddComponent<hx::CircleCollider2D>();
        // An existing collider keeps its own radius and trigger setting until SetKinematic is
        // called.
        c->SetRadius(kPinnedRadius);
        c->SetIsTrigger(true);
    }
    _collider2D = c;
    _rb = ball.GetComponent<hx::Rigidbody2D>();
}

hx::Rigidbody2D* BallColliderHandler::EnsureBody(Ball& ball) {
    if (!_rb) {
        // Looks for a body added since construction before adding another.
        hx::Rigidbody2D* rb = ball.GetComponent<hx::Rigidbody2D>();
        if (!rb) rb = ball.gameObject().AddComponent<hx::Rigidbody2D>();
        _rb = rb;
    }
    return _rb.Get();
}

void BallColliderHandler::SetKinematic(Ball& ball, bool launched) {
    // A resting ball without a body stays without one; the block below is then skipped.
    if (launched) EnsureBody(ball);
    if (hx::Rigidbody2D* rb = _rb.Get()) {
        rb->SetBodyType(hx::ERigidbodyType2D::Kinematic);
        // Drops the speed left from an earlier flight or fall.
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    if (hx::CircleCollider2D* c = _collider2D.Get()) {
        c->SetEnabled(true);
        c->SetIsTrigger(true);
        c->SetRadius(launched ? kLaunchedRadius : kPinnedRadius);
    }
}

void BallColliderHandler::SetDynamic(Ball& ball) {
    hx::Rigidbody2D* rb = EnsureBody(ball);
    rb->SetBodyType(hx::ERigidbodyType2D::Dynamic);
    rb->SetGravityScale(kFallGravity);
    if (hx::CircleCollider2D* c = _collider2D.Get()) {
        c->SetEnabled(true);
        // The radius is not touched, so the ball falls with the one it had last.
        c->SetIsTrigger(false);
    }
}

void BallColliderHandler::DisableCollider() {
    if (hx::Rigidbody2D* rb = _rb.Get()) {
        rb->SetBodyType(hx::ERigidbodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
    }
    if (hx::CircleCollider2D* c = _collider2D.Get()) c->SetEnabled(false);
}

bool BallColliderHandler::IsColliderEnabled() const {
    hx::CircleCollider2D* c = _collider2D.Get();
    return c && c->enabled();
}

void BallColliderHandler::AddForce(hx::Vec2 v) {
    // Without a body the force is lost, so call SetDynamic or a launched SetKinematic first.
    if (hx::Rigidbody2D* rb = _rb.Get()) rb->AddForce(v);
}

}  // namespace hexpop

#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace hx

namespace hexpop {

class Ball;

// The physics side of a ball: its circle collider and, once needed, its rigid body.
class BallColliderHandler {
public:
    static constexpr float kLaunchedRadius = 0.4f;
    static constexpr float kPinnedRadius = 0.7f;
    static constexpr float kFallGravity = 2.5f;

    explicit BallColliderHandler(Ball& ball);

    // A kinematic trigger: radius 0.4 in flight (launched), 0.7 at rest.
    void SetKinematic(Ball& ball, bool launched);
    // A dynamic body under gravity 2.5 with a solid collider.
    void SetDynamic(Ball& ball);
    void DisableCollider();
    bool IsColliderEnabled() const;
    void AddForce(hx::Vec2 v);

    hx::Rigidbody2D* rigidbody() const { return _rb.Get(); }
    hx::CircleCollider2D* collider() const { return _collider2D.Get(); }

private:
    hx::Rigidbody2D* EnsureBody(Ball& ball);
    hx::Ref<hx::Rigidbody2D> _rb;
    hx::Ref<hx::CircleCollider2D> _collider2D;
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace hx

namespace hexpop {

class Ball;

// One rocket of a direct bomb. It idles with a small wobble inside the bomb; launched, it
// flies straight along its face direction for 1.5 s, destroying every ball it passes that an
// explosion may destroy, then goes back into the bomb for the bomb's next use.
class Rocket : public hx::Component {
public:
    static constexpr float idleSpeed = 0.1f;
    static constexpr float kIdleReach = 0.1f;
    static constexpr float kIdleBack = 0.01f;
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kContactDelay = 0.1f;  // real time

    hx::Ref<Ball> ignoreCollision;  // the bomb that fired it
    bool start = false;             // flying
    hx::Ref<hx::Rigidbody2D> rb;
    hx::Vec2 faceDirection{0, 1};  // in the rocket's own space
    hx::Vec3 initialPosition;
    hx::Ref<hx::Transform> parent;  // the bomb: the rocket returns under it after flying
    hx::Ref<hx::Collider2D> col2D;
    bool isReturning = false;
    hx::Vec3 initialPositionLocal;
    std::function<void()> callback;  // run when the flight ends
    hx::Ref<Ball> parentBall;
    hx::Ref<hx::SpriteRenderer> spriteRenderer;
    float timeToDestroy = kFlightSeconds;
    std::string launchSound;
    float speed = 50;
    hx::Vec2 faceDirectionGlobal;

    void LaunchRocket(Ball* ignoredBall);
    // Any rocket of the scene still flying.
    static bool AnyFlying();

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(hx::Collider2D& other) override;

private:
    void Hit(Ball* ball);
    void Land();

    hx::Ref<hx::Transform> home_;  // its own parent inside the bomb
    float initialRotationLocal_ = 0;
    int sortingLayer_ = 0;
};

}  // namespace hexpop

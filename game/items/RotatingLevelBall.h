#pragma once

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Rigidbody2D;
class Transform;
}  // namespace hx

namespace hexpop {

class Ball;

// On the centre ball of a rotating level: turns the whole field 45° towards the side a shot
// ball stopped on, easing in with the frame time.
class RotatingLevelBall : public SingletonBehaviour<RotatingLevelBall> {
public:
    static constexpr float kStepFraction = 0.25f;  // a quarter of the angle: 45° per shot

    float angle = 0;
    hx::Ref<hx::Rigidbody2D> rb;
    hx::Ref<hx::Transform> rotationTransform;
    float newRot = 0;  // degrees about z

    hx::Transform* GetRotationParent() const { return rotationTransform.Get(); }
    void Rotate(hx::Vec3 ballPosition);
    bool IsRotating() const;
    // The rotation after one easing frame of dt from current towards target (shorter arc).
    static float EaseTowards(float current, float target, float dt);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace hexpop

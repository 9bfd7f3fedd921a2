#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hexpop {

class Ball;
class RandomDesctructorManager;

// A seeker of a random destructor: it drifts a moment where it was released, then flies in
// an arc to a ball of the field (2 s a flight) and destroys it. A target that goes or starts
// to fall on the way is exchanged for another; with none left it fizzles where it is.
class RandomDestructorOffspring : public hx::Component {
public:
    static constexpr float kIdleSpread = 1.5f;
    static constexpr float kIdleScale = 1.5f;
    static constexpr float kFlightScale = 0.5f;
    static constexpr float kArcHeight = 0.5f;
    static constexpr float kSpin = 360;  // degrees per second

    float speed = 0.5f;  // flight progress per second
    hx::Vec3 startPosition;
    float startTime = 0;
    hx::Ref<Ball> targetBall;
    hx::Vec3 randomIdlePosition;
    std::string destroySound;
    hx::Ref<RandomDesctructorManager> randomDesctructorManager;
    bool reachedTarget = false;
    bool hasCheckedAtHalfway = false;

    void Init(hx::Vec3 position, RandomDesctructorManager* manager);
    void StartFly();
    bool IsFlying() const { return flying_; }

    void Configure(const hx::RecordReader& values) override;
    void Update() override;

private:
    void LookForTarget();
    // Drops a target that is falling, being destroyed or gone, and looks for another; true
    // when it did.
    bool CheckTarget();
    void Finish();
    void Listen(Ball* ball);
    void StopListening();

    std::string fxTemplate_;  // where it lands
    bool flying_ = false;
    bool finished_ = false;
};

}  // namespace hexpop

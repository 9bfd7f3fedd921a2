#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Animator;
class Transform;
}  // namespace hx

namespace hexpop {

// A flying creature that patrols above the holes; falling balls that bounce off it score
// more (their multiplier rises by one per scoring contact). Pooled as "Bouncing".
class Bouncing : public hx::Component {
public:
    static constexpr const char* kPoolName = "Bouncing";

    float speed = 2;
    float maxX = 2, minX = -2;
    float maxY = 2, minY = -2;
    float yAmplitude = 0.5f;
    float frequency = 1;
    float changeDirectionRate = 0.005f;
    float scaleScore = 1.1f;
    int direction = 1;
    float ballCooldown = 0.3f;
    hx::Vec3 posOffset{};
    hx::Vec3 tempPos{};
    hx::Ref<hx::Transform> visuals;
    bool starAnim = false;
    hx::Vec3 _previousPosition{};
    std::string bounceSound = "creature_bounce";
    hx::Ref<hx::Animator> animator;
    std::vector<hx::Ref<hx::GameObject>> disableOnStart;
    float lastBallTime = -1000;

    // Flies in from where it was put to a spot of its range.
    void Begin();
    void BeginAnim();
    // Darts to a new spot about two units away.
    void Charge();
    // Flies off the side and goes back to its pool.
    void Remove();

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const hx::Collision2D& collision) override;

private:
    float rateLimit_ = 0.005f;  // the configured rate; each enable draws below it
    std::string visualsChild_ = "Visuals";
    bool movedRight_ = true;
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shooting/RaycastData.h"

namespace hx {
class SortingGroup;
class Transform;
}  // namespace hx

namespace hexpop {

class Ball;

// Where a flight gets what it needs from the play loop; the game scene fills it.
struct FlightContext {
    // The launch container's position (the origin of the first segment).
    std::function<hx::Vec3()> launchPosition;
    // The game camera's position, half width and orthographic size.
    std::function<hx::Vec3()> cameraPosition;
    std::function<float()> cameraHalfWidth;
    std::function<float()> cameraSize;
    std::function<hx::Transform*()> cameraTransform;
    // The level manager's GetRaycastData(ignore, position, nextPoint).
    std::function<RaycastData(hx::GameObject*, hx::Vec3, hx::Vec3)> getRaycastData;
    // Removes the component at once and calls back 0.1 s later in real time.
    std::function<void(hx::Component*, std::function<void()>)> destroyComponent;
    // The landing wave around the target.
    std::function<void(Ball*, hx::Vec3)> animateWaveEffect;
    float ballSpeed = 25;
    static FlightContext& Get();
};

// One flight of a shot ball along its cast path: per physics step, with wall bounces, re-casts
// at the checkpoints and the snap into the landing slot.
class BallLaunch : public hx::Component {
public:
    static constexpr float kLandingDistance = 0.5f;
    static constexpr float kSnapSeconds = 0.1f;

    hx::Ref<Ball> ball;
    float speed = 25;
    bool launched = false;
    hx::Vec3 direction{};
    RaycastData raycastData;
    int pointIndex = -1;
    float duration = 0;
    float timeCounter = 0;
    hx::Ref<hx::SortingGroup> sorting;
    int lastCheckPoint = 0;
    hx::Ref<Ball> ballCollided;
    bool anyBordersOnWay = false;

    void Launch(const RaycastData& data);
    hx::Vec3 GetDirection();
    void StopBall(Ball* collided);
    void OnFinished(Ball* collided);
    void ReCheckBubblesAhead();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(hx::Collider2D& other) override;

private:
    void InterpolateLaunching(float step);
    void LandingTest();
    void CheckPoints();
    void RemoveSelf();
    // The slot the ball takes: its path's while that is free, else the free slot nearest the
    // ball (the field may have changed during the flight); none when there is no room or
    // the level is already won.
    std::optional<Vec2Int> LandingSlot() const;
    // The ball finds no place on the field and falls away like a ball cut off from it.
    void Drop();
    void RemoveSorting();
    bool stoppedRaised_ = false;
    bool snapping_ = false;
    hx::Vec3 snapFrom_{};
    hx::Vec3 snapTo_{};
    float snapTime_ = 0;
};

}  // namespace hexpop

#pragma once

#include <functional>
#include <utility>

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/system/EStatus.h"

namespace hx {
class Camera;
class Transform;
}  // namespace hx

namespace hexpop {

class Ball;
class LaunchContainer;

// The orthographic field camera: fits the field's width to the screen, keeps the lowest ball
// at a pivot as the field grows or is cleared, centres on the turning ball of a rotating
// level, and places the side and top borders once the start move ends.
class GameCamera : public SingletonBehaviour<GameCamera> {
public:
    static constexpr float kCameraZ = -10;
    static constexpr float kControlRise = 3;

    float y_target = 0;
    float y_topBall = 0;
    hx::Ref<hx::Transform> topPivotUI;
    hx::Ref<hx::Transform> topBorder;
    hx::Ref<hx::Transform> leftBorder;
    hx::Ref<hx::Transform> rightBorder;
    hx::Ref<hx::Transform> cameraPivot;
    hx::Vec3 _safePos{};
    hx::Ref<Ball> centerBall;
    hx::Vec3 centerPosition{};
    bool starting = false;
    std::function<void()> onstart;
    hx::Ref<Ball> topBall;
    hx::Ref<Ball> bottomBall;
    float speed = 10;
    float speedGame = 3;
    float offsetY = 1.8f;
    bool testMode = false;
    // The launcher the aim point is kept above; the scene's one when not set.
    hx::Ref<LaunchContainer> launchContainer;

    hx::Camera* Camera();

    void SetVerticalLevel();
    void SetRoratingLevel(Ball* ball, hx::Vec3 center, int levelSizeX, int levelSizeY);
    void AdjustCameraSize(float w, float h);
    void MoveToStartingPosition(std::function<void()> onStart);
    void CheckLowestBall();
    bool IsMoving();
    // (upper-right, lower-left) of the area a flight stays in.
    std::pair<hx::Vec3, hx::Vec3> CalculateScreenBounds();
    // The aim point, raised to at least kControlRise above the launcher.
    hx::Vec3 GetControlBounds(hx::Vec3 point);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Orthographic size that shows cameraSize world units across the screen.
    float VerticalSize();
    void OnPlay(EStatus status);
    void MoveTowards(hx::Vec3 target);
    bool listeningPlay_ = false;
    hx::Ref<hx::Camera> camera_;
};

}  // namespace hexpop

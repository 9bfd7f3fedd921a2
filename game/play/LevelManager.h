#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/popup/EPopupResult.h"
#include "game/shooting/LevelUtils.h"
#include "game/shooting/RaycastData.h"
#include "game/system/DebugSettings.h"

namespace hx {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace hx

namespace hexpop {

class AimLine;
class Ball;
class BallContainerSpawn;
class DestroyManager;
class LaunchContainer;
class Level;
class LevelGridManager;
class MatchingManager;
class RaycastManager;
class RotatingLevelBall;
class SeparatingBallManager;
enum class EStatus;

// The heart of the game scene: builds the level, reads the touch (aim, swap, shoot), runs
// the steps after each landed shot, decides win and fail and plays the win celebration.
class LevelManager : public SingletonBehaviour<LevelManager> {
public:
    static constexpr const char* kFireworkTemplate = "FX/FireworkLauncher";

    LevelManager();
    ~LevelManager() override;

    hx::Ref<hx::Transform> field;
    hx::Ref<hx::Transform> ball_center_pivot;
    hx::Ref<hx::GameObject> holes;
    hx::Ref<hx::GameObject> bottomBorder;
    hx::Ref<hx::GameObject> bottomBorderForRotation;
    std::string bubbleLine = "BubbleLine";  // template placed along the top of a vertical level
    LevelGridManager* levelGridManager = nullptr;
    std::shared_ptr<DestroyManager> destroyManager;
    std::shared_ptr<MatchingManager> matchingManager;
    hx::RoutineHandle checkRoutine;
    DebugSettings debugSettings;
    int comboCount = 0;
    hx::Ref<hx::RectTransform> landingRect;
    hx::Ref<RotatingLevelBall> rotatingLevelBall;
    hx::Ref<Ball> ballLaunched;
    hx::Ref<SeparatingBallManager> separatingBallManager;
    int matchCount = 0;
    hx::Ref<LaunchContainer> launchContainer;
    hx::Ref<BallContainerSpawn> ballContainerSpawn;
    hx::Ref<hx::RectTransform> switchRect;
    hx::Ref<AimLine> aimLine;
    hx::Ref<hx::Camera> uiCamera;
    std::shared_ptr<RaycastManager> raycastManager;
    RaycastData raycastData;
    bool isTouchStarted = false;

    // Seams to parts of the game that plug in later; unset ones do nothing.
    std::function<bool()> anyDestructorOffspring;    // random-destructor offspring alive
    std::function<void()> fillPowerUp;               // debug: fill the power collector
    std::function<void(const Level&)> showTutorial;  // open the tutorial for the level

    // The grid (owned by the grid manager of this level).
    BallGrid& balls();
    // The level being played; CurrentLevel is its number, or 1 without a level.
    std::shared_ptr<const Level> level() const;
    int CurrentLevel() const;
    int columnMax(int y) const;

    void InitGame();
    void StartGame(EPopupResult result);
    void PostLaunchProcess(std::pair<Ball*, Ball*> pair);
    void SetBallLaunched(Ball* ball);
    void WinAnimation(EStatus status);
    void AfterDestroyProcess();
    hx::Routine AfterDestroyProcess(int countToDestroy);
    void CheckMovesAndTargetsAfterDestroy();
    RaycastData GetRaycastData(hx::GameObject* ignoreObject, hx::Vec3 position, hx::Vec3 nextPoint);
    RaycastData UpdateRaycastData(hx::GameObject* ignoreObject, const RaycastData& data);
    RaycastData RaycastFromBall(hx::Vec3 position, hx::Vec3 direction,
                                hx::GameObject* ignoreObject);
    void DrawAimLine(const RaycastData& data, Ball* ball);
    void HidePoints();
    void Switch();
    // The first touch: still held (down) or just lifted (!down), ignoring touches over the UI.
    bool IsTouchStarted(bool down);

    // Where play stands, for the headless driver and tests.
    bool IsPreWinBannerOpen() const { return preWinBannerOpen_; }
    bool IsWinSequenceDone() const { return winSequenceDone_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    hx::Routine PostLaunchRoutine(std::pair<hx::Ref<Ball>, hx::Ref<Ball>> pair);
    hx::Routine CheckMovesAndTargets();
    hx::Routine WinRoutine();
    hx::Routine DestroyRoutine(Ball* ball);
    void ConnectGrid(LevelGridManager& grid);
    void HandleInput();
    void HandleShortcuts();
    hx::Vec3 AimPoint() const;
    hx::Vec3 LauncherPosition() const;
    Ball* LauncherBall() const;
    bool InsideSwitchRect(hx::Vec2 screen) const;
    void Subscribe();
    void Unsubscribe();

    bool subscribed_ = false;
    bool preWinBannerOpen_ = false;
    bool winSequenceDone_ = false;
};

}  // namespace hexpop

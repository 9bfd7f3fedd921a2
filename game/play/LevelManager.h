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

    // The scene's objects it works with, set when the scene is built. It observes them
    // through checked handles: each may be gone, and then reads as empty.
    hx::Ref<hx::Transform> field;
    hx::Ref<hx::Transform> ball_center_pivot;
    hx::Ref<hx::GameObject> holes;
    hx::Ref<hx::GameObject> bottomBorder;
    hx::Ref<hx::GameObject> bottomBorderForRotation;
    hx::Ref<hx::RectTransform> landingRect;
    hx::Ref<LaunchContainer> launchContainer;
    hx::Ref<BallContainerSpawn> ballContainerSpawn;
    hx::Ref<hx::RectTransform> switchRect;
    hx::Ref<AimLine> aimLine;
    hx::Ref<hx::Camera> uiCamera;
    // Taken from the level and the scene as play goes on (observed as well).
    hx::Ref<SeparatingBallManager> separatingBallManager;  // on this object
    hx::Ref<RotatingLevelBall> rotatingLevelBall;          // the centre of a rotating level
    hx::Ref<Ball> ballLaunched;                            // the ball in flight
    std::string bubbleLine = "BubbleLine";  // template placed along the top of a vertical level

    // Its own working objects, made when it wakes (the cast) and each time it is enabled.
    std::unique_ptr<DestroyManager> destroyManager;
    std::unique_ptr<MatchingManager> matchingManager;
    std::unique_ptr<RaycastManager> raycastManager;

    // The state of the level in play.
    hx::RoutineHandle checkRoutine;  // the pending end-of-shot check
    DebugSettings debugSettings;
    int comboCount = 0;
    int matchCount = 0;
    RaycastData raycastData;
    bool isTouchStarted = false;

    // Seams to parts of the game that plug in later; unset ones do nothing.
    std::function<bool()> anyDestructorOffspring;    // random-destructor offspring alive
    std::function<void()> fillPowerUp;               // debug: fill the power collector
    std::function<void(const Level&)> showTutorial;  // open the tutorial for the level

    // The grid manager of the level in play. The engine's services own it, so the grid
    // functions reach it too; a fresh one is made each time this manager is enabled.
    LevelGridManager& levelGridManager();
    // The grid (the grid manager's).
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
    // The win celebration, step by step: the pre-win banner, the field drops, fireworks, the
    // moves left fly off as shots, then the result is saved and the win menu opens.
    hx::Routine WinRoutine();
    void OpenPreWinBanner();
    void ShowWinMenu();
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

/*
 * Runs one level from set-up to the win menu. InitGame builds the grid, connects it to the camera,
 * score and colour managers, and opens the banner whose closing calls StartGame. Update then turns
 * touches into shots, and a ball that stops comes back as an event that starts PostLaunchRoutine:
 * match, destroy, drop separated balls, then test for win or fail. The Win event ends this cycle
 * and starts WinRoutine. The steps after a shot are coroutines, so balls and statuses can change
 * between them and are tested again after waits.
 */
#include "game/play/LevelManager.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/items/RotatingLevelBall.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/HeadUpDisplay.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/TargetManager.h"
#include "game/play/WinCelebration.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameDataManager.h"
#include "game/system/GameManager.h"
#include "game/system/SceneLoader.h"

#include "game/clearing/DestroyManager.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/clearing/MatchingManager.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/popup/UiSounds.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BouncingManager.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/RaycastManager.h"

namespace hexpop {

// Constructor and destructor are defined here because deleting the managers held by the class
// needs their complete types, which the includes above provide.
LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// Creates a grid when none is current, so callers get a usable reference, though possibly to an
// empty grid.
LevelGridManager& LevelManager::levelGridManager() {
    LevelGridManager* grid = LevelGridManager::Current();
    return grid ? *grid : LevelGridManager::Create();
}

BallGrid& LevelManager::balls() {
    return levelGridManager().balls;
}

std::shared_ptr<const Level> LevelManager::level() const {
    return LevelLoader::instance().CurrentLevel;
}

// Falls back to 1 without a level; ShowWinMenu saves the score under this number.
int LevelManager::CurrentLevel() const {
    auto l = level();
    return l ? l->Number() : 1;
}

int LevelManager::columnMax(int y) const {
    auto l = level();
    return LevelUtils::ColumnMax(l ? l->sizeX : 10, y);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void LevelManager::Awake() {
    SingletonBehaviour<LevelManager>::Awake();
    // A duplicate stops here and gets no raycast manager; RaycastFromBall would then return data
    // without hits.
    if (IsDuplicate()) return;
    if (switchRect && !uiCamera) {
        // The camera of the canvas that holds the swap area, if any.
        uiCamera = hx::Camera::main();
    }
    raycastManager = std::make_unique<RaycastManager>();
}

void LevelManager::OnEnable() {
    // Both managers are built anew on each enable, so balls still queued in an earlier destroy
    // manager are forgotten.
    destroyManager = std::make_unique<DestroyManager>();
    matchingManager = std::make_unique<MatchingManager>();
    separatingBallManager = GetComponent<SeparatingBallManager>();
    if (auto settings = hx::Engine::Current().records().Load<DebugSettings>(DebugSettings::kPath))
        debugSettings = *settings;
    else
        debugSettings.enableShortcuts = false;
    LevelGridManager::Create();
}

void LevelManager::OnDisable() {
    Unsubscribe();
}

void LevelManager::Subscribe() {
    if (subscribed_) return;
    EventManager::Get<EGameEvent::BallLaunched>().Subscribe(this, &LevelManager::SetBallLaunched);
    EventManager::Get<EGameEvent::BallStopped>().Subscribe(this, &LevelManager::PostLaunchProcess);
    EventManager::Get<EGameEvent::Win>().Subscribe(this, &LevelManager::WinAnimation);
    // A lambda has no identity to compare, so it is registered under the key (this, 1), and
    // Unsubscribe must use the same key. The lambda also selects the overload of
    // AfterDestroyProcess that takes no count.
    EventManager::Get<EGameEvent::CheckSeparatedBalls>().Subscribe(
        CallbackKey::OfOwner(this, 1), [this] { AfterDestroyProcess(); });
    subscribed_ = true;
}

void LevelManager::Unsubscribe() {
    // WinAnimation removes two of these handlers but leaves the flag set, so a later disable still
    // gets past this test and removes the rest.
    if (!subscribed_) return;
    EventManager::Get<EGameEvent::BallLaunched>().Unsubscribe(this, &LevelManager::SetBallLaunched);
    EventManager::Get<EGameEvent::BallStopped>().Unsubscribe(this,
                                                             &LevelManager::PostLaunchProcess);
    EventManager::Get<EGameEvent::Win>().Unsubscribe(this, &LevelManager::WinAnimation);
    EventManager::Get<EGameEvent::CheckSeparatedBalls>().UnSubscribe(CallbackKey::OfOwner(this, 1));
    subscribed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Level set-up

void LevelManager::ConnectGrid(LevelGridManager& grid) {
    grid.isCameraMoving = [] {
        auto* camera = GameCamera::instance();
        return camera && camera->IsMoving();
    };
    grid.anyColorOnField = [] { return ColorManager::instance().AnyColorExists(); };
    // The hook is stored in the grid and may be called after this manager is gone; the reference
    // is tested first and the answer is then false.
    hx::Ref<LevelManager> self(this);
    grid.isRotating = [self] {
        return self && self->rotatingLevelBall && self->rotatingLevelBall->IsRotating();
    };
    if (auto* score = ScoreManager::instance()) {
        score->Connect(grid);
        score->updateScore = [](int value) {
            if (auto* ui = HeadUpDisplay::instance()) ui->UpdateScore(value);
        };
    }
    if (separatingBallManager)
        separatingBallManager->checkLowestBall = [] {
            if (auto* camera = GameCamera::instance()) camera->CheckLowestBall();
        };
}

void LevelManager::InitGame() {
    // The list is shared by all balls, not held by a level, so it is emptied before the new level
    // fills it, and even when there is no level to play.
    Ball::RootBalls().clear();
    auto current = level();
    if (!current) {
        hx::Log::Error("No level to play");
        return;
    }
    LevelGridManager& grid = levelGridManager();
    if (auto* gm = GameManager::instance()) {
        grid.ballWidth = gm->GameplaySettings().ballWidth;
        grid.ballHeight = gm->GameplaySettings().ballHeight;
    }
    // Cell sizes, parent, pivot and hooks are all set before GenerateLevel, which creates the
    // balls from them.
    grid.field = field;
    grid.centerPivot = ball_center_pivot;
    ConnectGrid(grid);
    grid.SetLevel(current);
    grid.GenerateLevel();
    // Passes the new balls' positions on to physics before anything queries it.
    hx::Physics2D::SyncTransforms();

    if (current->levelType == ELevelTypes::Rotating) {
        Ball* centre = LevelUtils::GetBall(grid.balls, 4, 8);
        if (centre) {
            rotatingLevelBall = centre->GetComponent<RotatingLevelBall>();
            hx::Vec3 centrePoint = centre->transform().position();
            // The camera point keeps the ball's x, but gets a fixed z and lies 1.5 lower: a centre
            // ball at (0, 3) gives (0, 1.5, -10).
            centrePoint.z = -10;
            centrePoint.y -= 1.5f;
            if (auto* camera = GameCamera::instance())
                camera->SetRoratingLevel(centre, centrePoint, 10, 10);
        } else {
            hx::Log::Error("Rotating level without a centre ball at 4, 8");
        }
        if (bottomBorderForRotation) bottomBorderForRotation->SetActive(true);
    } else {
        if (auto* camera = GameCamera::instance()) camera->SetVerticalLevel();
        auto& templates = hx::Engine::Current().templates();
        if (field && !bubbleLine.empty() && templates.Has(bubbleLine)) {
            const float y = field->position().y + 0.8f;
            // Index 0 gives x = -10 and the last one, 66, gives -10 + 19.8 = 9.8. The y is the
            // same for the whole row, 0.8 above the field's origin.
            for (int i = 0; i < 67; ++i) {  // x from -10 up to 10 in steps of 0.3
                float x = -10.0f + 0.3f * static_cast<float>(i);
                if (hx::GameObject* deco = templates.Instantiate(bubbleLine, field.Get()))
                    deco->transform().SetPosition({x, y, 0});
            }
        }
        if (auto* camera = GameCamera::instance()) camera->CheckLowestBall();
    }

    // Handlers run when the balls exist, but before the collider and neighbour passes below.
    EventManager::Get<EGameEvent::LevelLoaded>().Invoke(current.get());
    LevelUtils::CheckColliders(grid.balls);
    LevelUtils::FillNeibhours(grid.balls);

    // The moves manager on this object is preferred; the one found through the singleton is the
    // fallback.
    if (auto* moves = GetComponent<MovesTimeManager>())
        moves->Init(current->moves, current->levelMode);
    else if (auto* any = MovesTimeManager::instance())
        any->Init(current->moves, current->levelMode);

    // Exactly one of the two is active: a level with holes has no closed bottom.
    if (holes) holes->SetActive(current->holes);
    if (bottomBorder) bottomBorder->SetActive(!current->holes);

    if (auto* ui = HeadUpDisplay::instance())
        ui->InitScoreAndTarget(current->stars, *current, this);

    hx::Ref<LevelManager> self(this);
    PopupRef<PrePlayBanner> banner;
    if (auto* menus = MenuManager::instance())
        banner = menus->ShowPopup<PrePlayBanner>(nullptr, [self](EPopupResult r) {
            if (self) self->StartGame(r);
        });
    // The handlers are in place before the fallback start below, so that events of the started
    // game are heard.
    Subscribe();
    if (!banner) {
        hx::Log::Warning("No pre-play banner; the level starts at once");
        StartGame(EPopupResult::Yes);
    }
}

// The result is ignored: whichever way the banner closes, the level starts. This is also where the
// life is taken that GameStatusRules gives back on a win.
void LevelManager::StartGame(EPopupResult) {
    if (auto* gm = GameManager::instance(); gm && gm->life) gm->life->Consume(1);
    EventManager::SetGameStatus(EStatus::Play);
    auto current = level();
    if (current && current->tutorial) {
        // Follows Play at once, so listeners hear both changes. During Tutorial shots are still
        // accepted by HandleInput, but no win or fail is decided, because
        // CheckMovesAndTargetsAfterDestroy acts only in Play.
        EventManager::SetGameStatus(EStatus::Tutorial);
        if (showTutorial)
            showTutorial(*current);
        else if (auto* menus = MenuManager::instance())
            menus->ShowPopup<TutorialBanner>();
    }
    if (separatingBallManager && current) {
        separatingBallManager->Init(balls(), current);
        separatingBallManager->CheckSeparatedBalls();
    }
}

// ---------------------------------------------------------------------------------------------
// Input

Ball* LevelManager::LauncherBall() const {
    if (launchContainer) return launchContainer->BallCharged();
    return nullptr;
}

hx::Vec3 LevelManager::LauncherPosition() const {
    if (launchContainer) return launchContainer->transform().position();
    return {};
}

hx::Vec3 LevelManager::AimPoint() const {
    auto& input = hx::Engine::Current().input();
    hx::Vec2 screen = input.GetTouch(0).position;
    hx::Camera* camera = hx::Camera::main();
    // The game camera's own camera takes precedence over the main one, and the point is passed
    // through its control bounds before it is used for aiming.
    if (auto* gc = GameCamera::instance()) {
        if (gc->Camera()) camera = gc->Camera();
        hx::Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                                : hx::Vec3{screen.x, screen.y, 0};
        return gc->GetControlBounds(world);
    }
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                  : hx::Vec3{screen.x, screen.y, 0};
}

bool LevelManager::InsideSwitchRect(hx::Vec2 screen) const {
    return switchRect &&
           hx::RectTransformUtility::RectangleContainsScreenPoint(*switchRect, screen);
}

// With down set, tells whether a touch is aiming; otherwise, whether it was just released.
// HandleInput asks in that order each frame. On the release frame the first call still returns
// true, because isTouchStarted is set, and the second clears the flag and returns true once.
bool LevelManager::IsTouchStarted(bool down) {
    auto& input = hx::Engine::Current().input();
    if (input.touchCount() == 0) return false;
    hx::Touch touch = input.GetTouch(0);
    // A touch over the UI answers false to both questions, so lifting the finger over a button
    // does not shoot.
    if (input.IsPointOverUI(touch.position)) return false;
    if (down) {
        // Moved and Stationary count as well as Began, so a finger that slides from the UI onto
        // the field starts aiming there.
        if (touch.phase == hx::ETouchPhase::Began || touch.phase == hx::ETouchPhase::Moved ||
            touch.phase == hx::ETouchPhase::Stationary) {
            isTouchStarted = true;
            return true;
        }
        return isTouchStarted;
    }
    if (!isTouchStarted) return false;
    if (touch.phase == hx::ETouchPhase::Ended) {
        isTouchStarted = false;
        return true;
    }
    return false;
}

void LevelManager::Update() {
    HandleInput();
    HandleShortcuts();
}

void LevelManager::HandleInput() {
    EStatus status = EventManager::GameStatus();
    if (status != EStatus::Play && status != EStatus::Tutorial) return;
    auto* moves = MovesTimeManager::instance();
    if (!moves || moves->moves <= 0) return;

    if (IsTouchStarted(true)) {
        if (Ball* ball = LauncherBall()) {
            raycastData = GetRaycastData(&ball->gameObject(), LauncherPosition(), AimPoint());
            DrawAimLine(raycastData, ball);
        }
    }
    if (IsTouchStarted(false)) {
        hx::Vec2 screen = hx::Engine::Current().input().GetTouch(0).position;
        // A release inside the swap area exchanges the balls and takes the place of the shot.
        if (InsideSwitchRect(screen)) {
            if (ballContainerSpawn) ballContainerSpawn->SwitchBalls();
            UiSounds::Play("swish_1");
        } else if (Ball* ball = LauncherBall()) {
            raycastData = GetRaycastData(&ball->gameObject(), LauncherPosition(), AimPoint());
            // A cast that found nothing to land against does not shoot.
            if (!raycastData.hits.empty()) {
                // The container needs no test here: LauncherBall returns a ball only when there is
                // one.
                launchContainer->LaunchBall(raycastData);
            }
        }
    } else {
        HidePoints();
    }
}

void LevelManager::HandleShortcuts() {
    if (!debugSettings.enableShortcuts) return;
    auto& input = hx::Engine::Current().input();
    auto pressed = [&input](const std::string& key) {
        return !key.empty() && input.GetKeyDown(key);
    };
    if (EventManager::GameStatus() == EStatus::Play) {
        if (pressed(debugSettings.Win)) {
            EventManager::SetGameStatus(EStatus::Win);
        } else if (pressed(debugSettings.Lose)) {
            // The moves are cleared before the status changes, so that the fail looks like a real
            // one and a continue counts up from zero.
            if (auto* moves = MovesTimeManager::instance()) moves->SetMoves(0);
            EventManager::SetGameStatus(EStatus::Fail);
        } else if (pressed(debugSettings.OneMove)) {
            if (auto* moves = MovesTimeManager::instance()) moves->SetMoveToOne();
        } else if (pressed(debugSettings.fillPowerUp)) {
            if (fillPowerUp) fillPowerUp();
        }
    }
    // Outside the status test, so a restart also works from a popup or after the end of a level.
    if (pressed(debugSettings.Restart))
        if (auto* loader = SceneLoader::instance()) loader->StartGameScene();
}

// ---------------------------------------------------------------------------------------------
// Aim hand-off

RaycastData LevelManager::GetRaycastData(hx::GameObject* ignoreObject, hx::Vec3 position,
                                         hx::Vec3 nextPoint) {
    hx::Vec3 d = nextPoint - position;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Scales the difference to length 1: (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). If both
    // points nearly coincide the direction stays zero, which avoids a division by zero.
    hx::Vec3 direction = length > 1e-5f ? d * (1.0f / length) : hx::Vec3{};
    RaycastData data = RaycastFromBall(position, direction, ignoreObject);
    hx::Camera* camera = hx::Camera::main();
    if (auto* gc = GameCamera::instance(); gc && gc->Camera()) camera = gc->Camera();
    if (camera) {
        // Computed back from the aim point instead of read from the touch, so that it agrees with
        // worldMousePosition even where the control bounds moved the point.
        hx::Vec3 s = camera->WorldToScreenPoint(nextPoint);
        data.screenMousePosition = {s.x, s.y};
    }
    data.worldMousePosition = {nextPoint.x, nextPoint.y};
    return data;
}

RaycastData LevelManager::UpdateRaycastData(hx::GameObject* ignoreObject, const RaycastData& data) {
    // Without a hit there is no point to start from, so the data is returned unchanged. Otherwise
    // the cast is repeated from the first hit towards the same world aim point, with both ends put
    // at z = 0.
    if (data.hits.empty()) return data;
    hx::Vec3 from{data.hits.front().point.x, data.hits.front().point.y, 0};
    hx::Vec3 to{data.worldMousePosition.x, data.worldMousePosition.y, 0};
    return GetRaycastData(ignoreObject, from, to);
}

RaycastData LevelManager::RaycastFromBall(hx::Vec3 position, hx::Vec3 direction,
                                          hx::GameObject* ignoreObject) {
    if (raycastManager) return raycastManager->RaycastHit2D(position, ignoreObject, direction);
    return {};
}

void LevelManager::DrawAimLine(const RaycastData& data, Ball* ball) {
    if (aimLine && ball)
        aimLine->DrawAimLine(ball->GetColorForAim(), data.hits, data.positionNearBall);
}

void LevelManager::HidePoints() {
    if (aimLine) aimLine->HidePoints();
}

void LevelManager::Switch() {
    if (ballContainerSpawn) ballContainerSpawn->SwitchBalls();
}

// ---------------------------------------------------------------------------------------------
// After a shot

void LevelManager::SetBallLaunched(Ball* ball) {
    // Marks a shot in flight until BallStopped clears it; CheckMovesAndTargets gives up while it
    // is set.
    ballLaunched = ball;
}

void LevelManager::PostLaunchProcess(std::pair<Ball*, Ball*> pair) {
    ballLaunched = nullptr;
    // The raw pointers become references here because the routine first waits for the end of the
    // frame, and either ball may be destroyed by then.
    StartCoroutine(PostLaunchRoutine({pair.first, pair.second}));
}

hx::Routine LevelManager::PostLaunchRoutine(std::pair<hx::Ref<Ball>, hx::Ref<Ball>> pair) {
    co_await hx::EndOfFrame();
    Ball* landed = pair.first.Get();
    if (!landed) co_return;
    LandingPair landing{landed, pair.second.Get()};
    LevelGridManager& grid = levelGridManager();
    // The landed ball's neighbours are refreshed first, as the touched balls and the match depend
    // on where it came to rest. The touched list is collected once and used on both sides of the
    // match test.
    LevelUtils::UpdateNeighbours(*landed);
    std::vector<Ball*> touched = grid.GetTouchedBalls(landing);
    grid.TriggerTouchedBalls(landing, touched);
    if (dynamic_cast<ColorBall*>(landed) && matchingManager)
        matchCount = matchingManager->CheckMatch(*landed);
    grid.HandleTouchedBalls(landing, touched);

    int countToDestroy = 0;
    bool explosive = false;
    if (destroyManager) {
        // Counted before DestroyBalls works on the list, since AfterDestroyProcess needs to know
        // afterwards whether this shot removed something.
        countToDestroy = static_cast<int>(destroyManager->ballsToDestroy.size());
        explosive = destroyManager->AnyExplosiveToDestroy();
    }
    int needed = 3;
    if (auto* gm = GameManager::instance()) needed = gm->GameSettings().matchSettingsCount;
    auto current = level();
    const bool withHoles = current && current->holes;
    // An explosive counts as a hit whatever the match size. With 3 needed and no explosives, shots
    // matching 3, 4 and 2 balls take the combo to 1, 2 and back to 0.
    if (matchCount >= needed || explosive) {
        comboCount += 1;
        if (EventManager::GameStatus() == EStatus::Play && withHoles)
            if (auto* bouncing = BouncingManager::instance()) bouncing->AddBouncing();
    } else {
        comboCount = 0;
        if (withHoles)
            if (auto* bouncing = BouncingManager::instance()) bouncing->RemoveBouncing();
    }
    // Set before the balls are destroyed, so that the score manager already knows this shot's
    // combo.
    if (auto* score = ScoreManager::instance()) score->SetCombo(comboCount);
    if (destroyManager && destroyManager->AnyToDestroy())
        co_await destroyManager->DestroyBalls(landed, *this, separatingBallManager.Get());
    co_await AfterDestroyProcess(countToDestroy);
}

void LevelManager::AfterDestroyProcess() {
    // The event carries no count; the 1 merely makes the routine run its separation check.
    StartCoroutine(AfterDestroyProcess(1));
}

hx::Routine LevelManager::AfterDestroyProcess(int countToDestroy) {
    // If nothing was destroyed, no ball can have lost its support, so the search for separated
    // balls is skipped.
    if (countToDestroy > 0) {
        LevelUtils::UpdateNeighbours(balls());
        if (separatingBallManager) co_await separatingBallManager->CheckSeparatedBalls();
    }
    if (auto* camera = GameCamera::instance()) camera->CheckLowestBall();
    LevelUtils::CheckColliders(balls());
    // Neighbours are refreshed a second time because the separation check may have taken more
    // balls out of the grid.
    LevelUtils::UpdateNeighbours(balls());
    CheckMovesAndTargetsAfterDestroy();
    co_return;
}

void LevelManager::CheckMovesAndTargetsAfterDestroy() {
    if (EventManager::GameStatus() != EStatus::Play) return;
    // Keeps a single check alive: an older one may still be waiting for animations, and would
    // otherwise decide the level alongside the new one.
    if (checkRoutine.IsRunning()) StopCoroutine(checkRoutine);
    checkRoutine = StartCoroutine(CheckMovesAndTargets());
}

hx::Routine LevelManager::CheckMovesAndTargets() {
    auto targetsDone = [] {
        // A missing target manager counts as all targets reached, so the check then ends in a win.
        auto* targets = TargetManager::instance();
        return !targets || targets->IsTargetsDone();
    };
    // The win test comes first: the last shot may reach the targets with no moves left.
    if (targetsDone() && EventManager::GameStatus() != EStatus::Win) {
        EventManager::SetGameStatus(EStatus::Win);
        co_return;
    }
    co_await hx::WaitWhile([] {
        return GroupAnimationManager::instance() &&
               GroupAnimationManager::instance()->AnyAnimation();
    });
    // Balls queued again or a shot in flight mean that the field is about to change;
    // PostLaunchRoutine ends in a new check, so this one leaves the decision to it.
    if (destroyManager && !destroyManager->ballsToDestroy.empty()) co_return;
    if (ballLaunched) co_return;
    co_await hx::WaitWhile([] {
        LevelGridManager* grid = LevelGridManager::Current();
        return grid && grid->AnyBallsAreGoingToDestroyOrFalling();
    });
    if (anyDestructorOffspring && anyDestructorOffspring()) co_return;
    auto* moves = MovesTimeManager::instance();
    const int left = moves ? moves->moves : 0;
    // The targets are asked again because falling balls may have counted during the waits. With 0
    // moves left and targets open the level fails; with 5 left and targets open nothing happens
    // and play goes on.
    if (left <= 0 && !targetsDone() && EventManager::GameStatus() != EStatus::Win)
        EventManager::SetGameStatus(EStatus::Fail);
    else if (targetsDone())
        EventManager::SetGameStatus(EStatus::Win);
    co_await hx::NextFrame();
}

// ---------------------------------------------------------------------------------------------
// Win celebration

void LevelManager::WinAnimation(EStatus) {
    // The celebration fires balls too, and their landing must not start matching or another win
    // check. Removing the Win handler keeps the celebration from starting twice.
    EventManager::Get<EGameEvent::BallStopped>().Unsubscribe(this,
                                                             &LevelManager::PostLaunchProcess);
    EventManager::Get<EGameEvent::Win>().Unsubscribe(this, &LevelManager::WinAnimation);
    StartCoroutine(WinRoutine());
}

hx::Routine LevelManager::WinRoutine() {
    auto& engine = hx::Engine::Current();
    co_await hx::WaitForSeconds(1);
    OpenPreWinBanner();

    // Balls fall one at a time with a random pause after each, so 60 balls take roughly 0.6 to 6
    // seconds. The loop ends when the drop hands out no more.
    for (FieldDrop drop(balls()); Ball* ball = drop.Next();) {
        ball->Fall();
        co_await hx::WaitForSeconds(engine.random().Range(0.01f, 0.1f));
    }
    if (engine.templates().Has(kFireworkTemplate))
        engine.templates().Instantiate(kFireworkTemplate);
    // The banner may be closed before or after the last ball drops; the shots wait for whichever
    // comes later.
    co_await hx::WaitWhile([this] { return preWinBannerOpen_; });

    CelebrationShots shots(launchContainer.Get());
    while (shots.FireNext()) co_await hx::WaitForSeconds(0.1f);

    // The win menu waits until the last falling ball has left the view.
    const float bottom = VisibleBottom(shots.camera());
    // Two waits in turn: first until the grid holds no active ball, then until no active ball is
    // above the bottom edge, which was measured once, before the waits.
    co_await hx::WaitWhile([this] { return AnyActiveBallInGrid(balls()); });
    co_await hx::WaitWhile([bottom] { return AnyActiveBallAbove(bottom); });
    ShowWinMenu();
}

void LevelManager::OpenPreWinBanner() {
    // Set before the popup is requested, so that a close action that runs early is not
    // overwritten.
    preWinBannerOpen_ = true;
    hx::Ref<LevelManager> self(this);
    PopupRef<PreWinBanner> banner;
    if (auto* menus = MenuManager::instance())
        banner = menus->ShowPopup<PreWinBanner>(nullptr, [self](EPopupResult) {
            if (self) self->preWinBannerOpen_ = false;
        });
    // Without a banner no close action would clear the flag, and WinRoutine would wait on it
    // forever.
    if (!banner) preWinBannerOpen_ = false;
}

void LevelManager::ShowWinMenu() {
    int score = 0;
    if (auto* manager = ScoreManager::instance()) score = manager->score;
    // The score is saved before the win menu opens, so the menu can rely on the stored result.
    if (auto* data = GameDataManager::instance()) data->SaveLevel(CurrentLevel(), score);
    if (auto* menus = MenuManager::instance()) menus->ShowPopup<MenuWin>();
    winSequenceDone_ = true;
}

}  // namespace hexpop

/*
 * Scrolls and sizes the orthographic camera over the field. CheckLowestBall turns the pinned balls
 * into y_target and y_topBall, and Update moves the camera towards that height, or towards
 * centerBall on a rotating level. MoveToStartingPosition arms a one-time callback, which Update
 * calls after placing the borders, once the camera has arrived or come to rest. The speed is
 * shared state: CheckLowestBall may raise it, and the first Play event sets it to speedGame.
 */
#include "game/shooting/GameCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/ObjectTrigger.h"
#include "game/system/EventManager.h"
#include "game/system/GameManager.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

namespace {

// Falls back from the game manager to the settings record and then to the struct's default, so
// there is a size even without a game manager.
float CameraSizeSetting() {
    if (auto* gm = GameManager::instance()) return gm->GameplaySettings().cameraSize;
    if (auto s = hx::Engine::Current().records().Load<GameplaySettings>(GameplaySettings::kPath))
        return s->cameraSize;
    return GameplaySettings{}.cameraSize;
}

}  // namespace

hx::Camera* GameCamera::Camera() {
    if (!camera_) camera_ = GetComponent<hx::Camera>();
    return camera_.Get();
}

void GameCamera::Awake() {
    SingletonBehaviour<GameCamera>::Awake();
}

void GameCamera::Start() {
    if (IsDuplicate()) return;
    EventManager::Get<EGameEvent::Play>().Subscribe(this, &GameCamera::OnPlay);
    listeningPlay_ = true;
}

void GameCamera::OnDestroy() {
    if (listeningPlay_)
        EventManager::Get<EGameEvent::Play>().Unsubscribe(this, &GameCamera::OnPlay);
    listeningPlay_ = false;
}

// Unsubscribes itself, so later Play events leave the speed alone. Clearing listeningPlay_ keeps
// OnDestroy from unsubscribing a second time.
void GameCamera::OnPlay(EStatus) {
    speed = speedGame;
    EventManager::Get<EGameEvent::Play>().Unsubscribe(this, &GameCamera::OnPlay);
    listeningPlay_ = false;
}

float GameCamera::VerticalSize() {
    hx::Camera* cam = Camera();
    int w = cam ? cam->pixelWidth() : hx::Screen::width();
    int h = cam ? cam->pixelHeight() : hx::Screen::height();
    // Without a pixel size the screen is taken as square, which also avoids a division by zero.
    if (w <= 0 || h <= 0) return CameraSizeSetting() * 0.5f;
    // With cameraSize 16 on 1080 by 1920 pixels this is 16 / 1080 * 1920 * 0.5, about 14.2.
    return CameraSizeSetting() / static_cast<float>(w) * static_cast<float>(h) * 0.5f;
}

void GameCamera::SetVerticalLevel() {
    if (hx::Camera* cam = Camera()) cam->SetOrthographicSize(VerticalSize());
}

void GameCamera::SetRoratingLevel(Ball* ball, hx::Vec3 center, int levelSizeX, int levelSizeY) {
    centerBall = ball;
    centerPosition = center;
    for (hx::Transform* border : {leftBorder.Get(), rightBorder.Get(), topBorder.Get()})
        if (border && !border->GetComponent<Wall>()) border->gameObject().AddComponent<Wall>();
    AdjustCameraSize(static_cast<float>(levelSizeX), static_cast<float>(levelSizeY));
}

void GameCamera::AdjustCameraSize(float w, float h) {
    hx::Camera* cam = Camera();
    if (!cam) return;
    // The larger side decides, and 8 is the neutral size: a 12 by 10 level at aspect 0.5625 gets
    // 12 * 0.125 * 0.75 = 1.125 times VerticalSize.
    cam->SetOrthographicSize(std::max(w, h) * 0.125f * std::sqrt(cam->aspect()) * VerticalSize());
}

void GameCamera::MoveToStartingPosition(std::function<void()> onStart) {
    onstart = std::move(onStart);
    starting = true;
}

void GameCamera::CheckLowestBall() {
    topBall = nullptr;
    bottomBall = nullptr;
    LevelGridManager* grid = LevelGridManager::Current();
    if (!grid) return;
    float topY = 0, bottomY = 0;
    for (const auto& row : grid->balls) {
        for (const auto& slot : row) {
            Ball* b = slot.Get();
            if (!b || !b->HasFlag(EBallFlags::Pinned) || !b->gameObject().activeInHierarchy())
                continue;
            float y = b->transform().position().y;
            // The first pinned ball sets both ends because topBall and bottomBall are still null,
            // so the starting zeros are never compared with a height.
            if (!topBall || y > topY) {
                topBall = b;
                topY = y;
            }
            if (!bottomBall || y < bottomY) {
                bottomBall = b;
                bottomY = y;
            }
        }
    }
    if (topBall) y_topBall = topY;
    hx::Vec3 cam = transform().position();
    if (bottomBall) {
        float pivotY = cameraPivot ? cameraPivot->position().y : cam.y;
        // Brings the pivot, not the camera's centre, to the lowest ball: with the camera at 0, the
        // pivot at -3 and the ball at -10, the target is -10 + 3 = -7.
        y_target = bottomY + (cam.y - pivotY);
    }
    // A long scroll should not take much more than a second.
    speed = std::max(speed, hx::Vec3::Distance(cam, {cam.x, y_target - offsetY, kCameraZ}));
}

bool GameCamera::IsMoving() {
    hx::Vec3 d = transform().position() - _safePos;
    return d.x * d.x + d.y * d.y + d.z * d.z >= 0.0000000001f;
}

std::pair<hx::Vec3, hx::Vec3> GameCamera::CalculateScreenBounds() {
    hx::Camera* cam = Camera();
    hx::Vec3 p = transform().position();
    float h = cam ? cam->orthographicSize() : VerticalSize();
    float w = h * (cam ? cam->aspect() : 1.0f);
    // Size 10 at aspect 0.5 around the origin gives x from -4.5 to 4.5 and y from -7 to 7.
    return {hx::Vec3{p.x + w - 0.5f, p.y + 0.7f * h, p.z},
            hx::Vec3{p.x - w + 0.5f, p.y - 0.7f * h, p.z}};
}

hx::Vec3 GameCamera::GetControlBounds(hx::Vec3 point) {
    if (!launchContainer) launchContainer = LaunchContainer::Find();
    float floor =
        launchContainer ? launchContainer->transform().position().y + kControlRise : point.y;
    return {point.x, std::max(point.y, floor), point.z + 10};
}

void GameCamera::MoveTowards(hx::Vec3 target) {
    hx::Vec3 p = transform().position();
    hx::Vec3 d = target - p;
    float dist = d.Magnitude();
    float step = speed * hx::Time::deltaTime();
    // Lands exactly on the target when no more than one step is left, so the camera cannot
    // overshoot and swing back.
    transform().SetPosition(dist <= step || dist == 0 ? target : p + d * (step / dist));
}

void GameCamera::Update() {
    LevelGridManager* grid = LevelGridManager::Current();
    if (!grid || !grid->level) return;
    if (testMode) {
        // The callback is taken out and cleared before the call, so it may arm another start
        // without having it wiped afterwards.
        if (auto start = std::move(onstart)) {
            onstart = nullptr;
            starting = false;
            start();
        }
        return;
    }
    hx::Vec3 cam = transform().position();
    _safePos = cam;
    hx::Vec3 target = cam;
    if (!grid->IsRotatingLevel()) {
        target = {cam.x, y_target, kCameraZ};
        // Going down is unconditional, while going up needs the top ball plus offsetY to reach
        // topPivotUI. With the panel at 8 and the top ball at 5, 5 + 1.8 stays below 8 and the
        // camera does not rise.
        bool topNearPanel = topPivotUI && topPivotUI->position().y <= y_topBall + offsetY;
        if (topNearPanel || y_target < cam.y) MoveTowards(target);
    } else if (centerBall && centerBall->HasFlag(EBallFlags::Pinned)) {
        y_target = centerBall->transform().position().y;
        hx::Camera* c = Camera();
        target = {cam.x, y_target - (c ? c->aspect() : 0.0f), kCameraZ};
        MoveTowards(target);
    }
    if (!starting) return;
    hx::Vec3 now = transform().position();
    bool arrived = std::abs(now.x - target.x) <= 0.1f && std::abs(now.y - target.y) <= 0.1f;
    // A camera that did not move in this frame also ends the start. When going up is held back it
    // would never arrive, and the callback would never run.
    if (!arrived && IsMoving()) return;
    starting = false;
    auto [upperRight, lowerLeft] = CalculateScreenBounds();
    if (leftBorder) {
        hx::Vec3 p = leftBorder->position();
        // The bound lies 0.5 inside the view's edge, so a shift of 1 puts the border 0.5 outside
        // it.
        leftBorder->SetPosition({lowerLeft.x - 1, p.y, p.z});
    }
    if (rightBorder) {
        hx::Vec3 p = rightBorder->position();
        rightBorder->SetPosition({upperRight.x + 1, p.y, p.z});
    }
    if (grid->IsRotatingLevel() && topBorder && topPivotUI)
        topBorder->SetPosition({0, topPivotUI->position().y, 0});
    if (onstart) {
        auto start = std::move(onstart);
        onstart = nullptr;
        start();
    }
}

}  // namespace hexpop

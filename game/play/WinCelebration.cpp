/*
 * Supplies the win celebration with its next ball to drop, its next shot and its tests for balls
 * still in view. FieldDrop and CelebrationShots keep their place between calls, so the caller can
 * wait as long as it likes after each step. Neither waits itself.
 */
#include "game/play/WinCelebration.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/levels/ELevelMode.h"
#include "game/play/MovesTimeManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/RaycastData.h"

namespace hexpop {

// The grid is held by reference and must outlive the walk; an empty one gives row -1, so Next
// returns null at once.
FieldDrop::FieldDrop(BallGrid& grid) : grid_(grid), row_(static_cast<int>(grid.size()) - 1) {}

Ball* FieldDrop::Next() {
    for (; row_ >= 0; --row_, column_ = 0) {
        const size_t r = static_cast<size_t>(row_);
        // The grid may change between two falls: a row that is gone ends its walk.
        if (r >= grid_.size()) continue;
        while (column_ < grid_[r].size()) {
            // The column moves on before the ball is returned, so the next call starts at the
            // following slot.
            Ball* ball = grid_[r][column_++].Get();
            if (ball && ball->gameObject().activeInHierarchy()) return ball;
        }
    }
    return nullptr;
}

CelebrationShots::CelebrationShots(LaunchContainer* launcher)
    : launcher_(launcher), moves_(MovesTimeManager::instance()), camera_(hx::Camera::main()) {
    if (auto* gc = GameCamera::instance(); gc && gc->Camera()) camera_ = gc->Camera();
}

Ball* CelebrationShots::LauncherBall() const {
    return launcher_ ? launcher_->BallCharged() : nullptr;
}

bool CelebrationShots::FireNext() {
    if (!launcher_ || !((moves_ && moves_->moves > 0) || LauncherBall())) return false;
    t_ += 5;
    // A wave from 0 to 30 and back over 12 shots: t_ 5 gives 5, 30 gives 30, 55 gives 5. Less 15,
    // the aim runs from 15 left of the camera to 15 right.
    const float p = 30.0f - std::abs(static_cast<float>(t_ % 60) - 30.0f);
    const hx::Vec3 c = camera_ ? camera_->transform().position() : hx::Vec3{};
    const hx::Vec2 point{c.x + p - 15.0f, c.y + 10.0f};
    const int movesBefore = moves_ ? moves_->moves : 0;
    Ball* before = LauncherBall();
    if (before) launcher_->LaunchBall(RaycastData::MockData(point));
    // Launches cost nothing in a time level, so without this the seconds would not run down.
    if (moves_ && moves_->levelLevelMode == ELevelMode::Time) moves_->SpendMove(nullptr);
    const bool progressed = (moves_ && moves_->moves != movesBefore) || LauncherBall() != before;
    // A spent move or a change of the charged ball counts as progress; the 51st call in a row
    // without either ends the shots, so the caller's loop cannot run forever.
    idle_ = progressed ? 0 : idle_ + 1;
    if (idle_ > 50) {
        hx::Log::Warning("Win celebration: the launcher takes no more shots");
        return false;
    }
    return true;
}

float VisibleBottom(hx::Camera* fallback) {
    hx::Camera* view = fallback;
    if (auto* gc = GameCamera::instance(); gc && gc->Camera()) view = gc->Camera();
    // A camera at y 2 with size 5 gives -3; with no camera at all the result is 0.
    return view ? view->transform().position().y - view->orthographicSize() : 0;
}

bool AnyActiveBallInGrid(const BallGrid& grid) {
    for (auto& row : grid)
        for (auto& slot : row)
            if (Ball* b = slot.Get(); b && b->gameObject().activeInHierarchy()) return true;
    return false;
}

bool AnyActiveBallAbove(float y) {
    for (Ball* b : hx::FindObjectsOfType<Ball>())
        if (b->gameObject().activeInHierarchy() && b->transform().position().y > y) return true;
    return false;
}

}  // namespace hexpop

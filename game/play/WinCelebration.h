#pragma once

#include <cstddef>

#include "engine/core/Object.h"
#include "game/shooting/LevelUtils.h"

namespace hx {
class Camera;
}

namespace hexpop {

class Ball;
class LaunchContainer;
class MovesTimeManager;

// The steps of the win celebration that the level manager's WinRoutine walks through; the
// routine itself keeps every wait, so the celebration runs as one routine.

// The rest of the field, bottom row first and each row from its first slot: every ball that
// exists and is active, in turn. The grid is read as it stands at each step.
class FieldDrop {
public:
    explicit FieldDrop(BallGrid& grid);
    // The next ball to fall, or none when the field is done.
    Ball* Next();

private:
    BallGrid& grid_;
    int row_;
    size_t column_ = 0;
};

// The moves left, fired off as celebration shots from left to right and back along the top
// of the view; in a time level each shot also spends a second.
class CelebrationShots {
public:
    explicit CelebrationShots(LaunchContainer* launcher);
    // Fires one shot; false when there is nothing left to fire, or when the launcher has
    // taken no shot and spent nothing for five seconds (it is stuck).
    bool FireNext();
    hx::Camera* camera() const { return camera_; }

private:
    Ball* LauncherBall() const;

    hx::Ref<LaunchContainer> launcher_;
    MovesTimeManager* moves_;
    hx::Camera* camera_;
    int t_ = 0;
    int idle_ = 0;
};

// The bottom edge of the game camera's view (of the given camera without a game camera).
float VisibleBottom(hx::Camera* fallback);
// Whether a grid slot still holds an active ball.
bool AnyActiveBallInGrid(const BallGrid& grid);
// Whether an active ball of the scene is higher than y.
bool AnyActiveBallAbove(float y);

}  // namespace hexpop

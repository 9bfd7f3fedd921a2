#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

class Ball;
class Level;

// Drops the balls that lost their hold on an anchor (the top row, the rotating centre, a
// holder), bottom rows first, one after another with a short random pause.
class SeparatingBallManager : public hx::Component {
public:
    static constexpr int kPasses = 5;
    static constexpr float kMinPause = 0.01f;
    static constexpr float kMaxPause = 0.1f;

    // The level manager's grid, shared, not copied.
    BallGrid* balls = nullptr;
    std::shared_ptr<const Level> level;
    // The game camera's re-check of the lowest ball.
    std::function<void()> checkLowestBall;

    void Init(BallGrid& grid, std::shared_ptr<const Level> levelToPlay);
    // The separation routine; wait on the handle.
    hx::RoutineHandle CheckSeparatedBalls();
    // The balls to drop, each already moved to the falling layer.
    static std::vector<Ball*> Prepare(BallGrid& grid, const Level* level,
                                      EBallFlags filterFlags = EBallFlags::None);

private:
    hx::Routine Separate();
};

}  // namespace hexpop

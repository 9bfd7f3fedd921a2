#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace hexpop {

class Ball;

// What the launcher asks of the play loop; the level's moves manager fills it.
struct LauncherContext {
    // The moves left; empty while there is no moves manager.
    std::function<std::optional<int>()> remainingMoves;
    static LauncherContext& Get();
};

// A place at the launcher that holds one ball: the launch, spawn and boost containers and
// the power collector.
class BallContainerBase : public hx::Component {
public:
    static constexpr float kSwitchHeight = 2.0f;
    static constexpr float kSwitchSeconds = 0.3f;
    static constexpr float kSwitchSecondsOnWin = 0.1f;

    hx::Ref<Ball> savedBall;
    hx::RoutineHandle activeSwitch;

    Ball* BallCharged() const { return ballCharged_.Get(); }
    void SetBallCharged(Ball* ball) { ballCharged_ = ball; }

    // Raised with the ball that was just shot.
    static Event<Ball*>& OnBallLaunched();
    // Raised with the spare ball that is about to become the current one.
    static Event<Ball*>& OnBallSwitched();

    // Moves newBall from `from` to `dest` along an arc; ignored while this container has a
    // move running. callback (may be empty) receives the ball on arrival.
    void SwitchBall(BallContainerBase* from, BallContainerBase* dest, Ball* newBall,
                    std::function<void(Ball*)> callback);
    bool IsSwitching() const { return switching_; }

    // A ball of the template from its pool, placed in this container; none when the pool has
    // no such template.
    Ball* SpawnBall(const std::string& templateName);
    void Spawn(const std::string& templateName);
    // For a container on the screen (a button of the overlay, whose position is in pixels):
    // the world point under it. Its ball then sits there, loose in the scene; unset, the ball
    // sits on the container itself and hangs under it.
    std::function<hx::Vec3()> worldPoint;
    hx::Vec3 BallPosition() const;
    hx::Transform* BallParent();
    // The held colour ball's colour; -1 for no ball or another kind.
    int GetColor() const;
    // Replaces a held ball that is not in flight by one of a generated colour.
    void ChangeColor();

protected:
    static bool LauncherActive();  // the status lets containers fill and shoot
    static std::optional<int> RemainingMoves();

private:
    hx::Routine SwitchRoutine(hx::Ref<BallContainerBase> from, hx::Ref<BallContainerBase> dest,
                              std::function<void(Ball*)> callback);

    hx::Ref<Ball> ballCharged_;
    hx::Ref<Ball> switchBall_;  // the ball the running move carries
    bool switching_ = false;
};

}  // namespace hexpop

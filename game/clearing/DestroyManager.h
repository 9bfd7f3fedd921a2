#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace hx {
class Component;
}

namespace hexpop {

class Ball;
class SeparatingBallManager;

// Collects the balls a shot must remove (bus event ToDestroy) and destroys them in order:
// explosive items one after another, then the rest one by one, nearest to the shot first.
// One per level, created with the level manager.
class DestroyManager {
public:
    using BallList = std::vector<hx::Ref<Ball>>;

    DestroyManager();
    ~DestroyManager();
    DestroyManager(const DestroyManager&) = delete;
    DestroyManager& operator=(const DestroyManager&) = delete;

    BallList ballsToDestroy;
    BallList explosiveBalls;
    int scoreMultiplier = 1;

    // Bus subscriber: the balls are taken out of the shot's reach and queued; duplicates are
    // allowed here and removed when the sequence starts.
    void ToDestroy(const std::vector<Ball*>& data);

    // The sequence; run it as a routine of the level manager's component and wait for it.
    // Its sub-routines run on the same component.
    hx::Routine DestroyBalls(Ball* ballLaunched, hx::Component& levelManager,
                             SeparatingBallManager* separatingBallManager = nullptr);

    bool AnyToDestroy() const;
    bool AnyExplosiveToDestroy() const;
    BallList& GetBallsToDestroy() { return ballsToDestroy; }

    // Appends the explosive items of balls that list does not hold yet, in order.
    static BallList& GetExplosiveBalls(const BallList& balls, BallList& list);
    static BallList GetExplosiveBalls(const BallList& balls);

    // Destroys the ball, if it exists, as destroyed by ballLaunched.
    static void DestroyBall(Ball* ball, Ball* ballLaunched);
    static void DestroyInstantly(Ball* ball, Ball* ballLaunched) {
        DestroyBall(ball, ballLaunched);
    }

    // Removes the component at once and calls callback 0.1 s later in real time.
    static void DestroyComponent(hx::Component* component, std::function<void()> callback = {});

private:
    hx::Routine ExplosionRoutine(hx::Ref<Ball> ballLaunched);
    hx::Routine SimpleRoutine(hx::Ref<Ball> ballLaunched, bool anyExplosive);
};

}  // namespace hexpop

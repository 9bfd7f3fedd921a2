/*
 * Reloads itself: when a frame finds the launcher active but empty, Update takes the parked ball
 * first and otherwise the spawn container's ball. LaunchBall fires the held ball and empties the
 * launcher, which lets the next Update refill it.
 */
#include "game/shooting/LaunchContainer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BallLaunch.h"
#include "game/system/EventManager.h"

namespace hexpop {

LaunchContainer* LaunchContainer::Find() {
    return hx::FindObjectOfType<LaunchContainer>();
}

void LaunchContainer::Update() {
    if (!LauncherActive() || BallCharged()) return;
    if (Ball* parked = savedBall.Get()) {
        SetBallCharged(parked);
        auto* group = parked->GetComponent<hx::SortingGroup>();
        if (!group) group = parked->gameObject().AddComponent<hx::SortingGroup>();
        group->SetSortingOrder(0);
        savedBall = nullptr;
        // Returning here leaves the spawn container's ball where it is.
        return;
    }
    BallContainerSpawn* spawn = ballContainerSpawn.Get();
    if (!spawn) return;
    if (Ball* next = spawn->BallCharged()) {
        ballAnimated = next;
        SwitchBall(spawn, this, next, nullptr);
        SetBallCharged(next);
        // The spawn container lets go, so the two containers do not both hold this ball.
        spawn->SetBallCharged(nullptr);
    }
}

void LaunchContainer::LaunchBall(const RaycastData& raycastData) {
    Ball* ball = BallCharged();
    if (!ball || IsSwitching()) return;
    std::optional<int> moves = RemainingMoves();
    // No value means no move limit; in the win sequence shots are allowed at zero moves.
    if (moves && *moves <= 0 && EventManager::GameStatus() != EStatus::Win) return;
    auto* flight = ball->GetComponent<BallLaunch>();
    if (!flight) flight = ball->gameObject().AddComponent<BallLaunch>();
    if (flight->launched) return;
    flight->ball = ball;
    flight->Launch(raycastData);
    OnBallLaunched().Invoke(ball);
    // Cleared last, so listeners of the launch event run before the launcher is emptied.
    SetBallCharged(nullptr);
}

void LaunchContainer::SaveBall() {
    // Only a reference is stored; the ball stays charged until something replaces it.
    if (Ball* ball = BallCharged()) savedBall = ball;
}

}  // namespace hexpop

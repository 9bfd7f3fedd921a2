#pragma once

#include <functional>

#include "base/SingletonBehaviour.h"
#include "engine/time/Routine.h"
#include "game/levels/ELevelMode.h"

namespace hexpop {

class Ball;
enum class EStatus;

// What limits a level: the moves left, or in a time level the seconds left. Lives on the
// level manager's object; every change is shown by the head-up display.
class MovesTimeManager : public SingletonBehaviour<MovesTimeManager> {
public:
    int moves = 0;
    ELevelMode levelLevelMode = ELevelMode::Moves;
    // Shots that cost nothing (the bomb power-up); set by the module that owns that kind.
    std::function<bool(const Ball*)> isFreeShot;

    void Init(int initialMoves, ELevelMode levelMode);
    void SpendMove(Ball* ball);
    void AddMoves(int n);
    void SetMoves(int n);
    void SetMoveToOne() { SetMoves(1); }
    int GetMoves() const { return moves; }
    void StartTimer();
    bool IsTimerRunning() const { return timer_.IsRunning(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    hx::Routine TimerRoutine();
    void OnPlay(EStatus status);
    void UpdateDisplay();
    void SubscribeLaunches();
    void UnsubscribeLaunches();

    hx::RoutineHandle timer_;
    bool launchesSubscribed_ = false;
    bool playSubscribed_ = false;
};

}  // namespace hexpop

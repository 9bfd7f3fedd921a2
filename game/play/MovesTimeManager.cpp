/*
 * Keeps one number that stands for moves or for seconds, and shows it again after each change made
 * here. In a moves level the launch event calls SpendMove; in a time level Init drops that
 * subscription, and a one-second routine started by the Play event calls it instead. OnEnable
 * subscribes to launches without looking at the mode, so Init has to run after it.
 */
#include "game/play/MovesTimeManager.h"

#include "game/play/HeadUpDisplay.h"
#include "game/play/LevelManager.h"
#include "game/shooting/BallContainerBase.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

void MovesTimeManager::Init(int initialMoves, ELevelMode levelMode) {
    moves = initialMoves;
    UpdateDisplay();
    levelLevelMode = levelMode;
    if (levelMode == ELevelMode::Time) {
        // Shots are free; the clock runs whenever play (re)starts.
        UnsubscribeLaunches();
        if (!playSubscribed_) {
            EventManager::Get<EGameEvent::Play>().Subscribe(this, &MovesTimeManager::OnPlay);
            playSubscribed_ = true;
        }
    }
}

void MovesTimeManager::OnPlay(EStatus) {
    StartTimer();
}

void MovesTimeManager::SpendMove(Ball* ball) {
    // The timer passes null, so a tick always costs one; with isFreeShot unset, so does a shot.
    if (ball && isFreeShot && isFreeShot(ball)) return;
    moves -= 1;
    if (moves <= 0) {
        moves = 0;
        // The clock can run out with no shot under way, so the check is asked for here. If the
        // grid is busy, the next tick takes 0 to -1, is clamped back to 0 and asks again.
        if (levelLevelMode == ELevelMode::Time) {
            // Balls still falling or being destroyed: the shot's own end check decides.
            LevelGridManager* grid = LevelGridManager::Current();
            bool busy = grid && grid->AnyBallsAreGoingToDestroyOrFalling();
            if (!busy)
                if (auto* lm = LevelManager::instance()) lm->CheckMovesAndTargetsAfterDestroy();
        }
    }
    UpdateDisplay();
}

void MovesTimeManager::AddMoves(int n) {
    moves += n;
    UpdateDisplay();
}

void MovesTimeManager::SetMoves(int n) {
    moves = n;
    UpdateDisplay();
}

void MovesTimeManager::StartTimer() {
    if (!hx::IsAlive(this) || !isActiveAndEnabled()) return;
    // One countdown at a time: a start while one runs changes nothing.
    if (timer_.IsRunning()) return;
    timer_ = StartCoroutine(TimerRoutine());
}

hx::Routine MovesTimeManager::TimerRoutine() {
    for (;;) {
        // The status is read before each wait: once play stops, the routine ends at its next pass
        // and a later Play event starts a new one.
        if (EventManager::GameStatus() != EStatus::Play) co_return;
        co_await hx::WaitForSeconds(1);
        SpendMove(nullptr);
    }
}

void MovesTimeManager::UpdateDisplay() {
    if (auto* ui = HeadUpDisplay::instance()) ui->UpdateMoves(moves);
}

void MovesTimeManager::SubscribeLaunches() {
    if (launchesSubscribed_) return;
    BallContainerBase::OnBallLaunched().Subscribe(this, &MovesTimeManager::SpendMove);
    launchesSubscribed_ = true;
}

void MovesTimeManager::UnsubscribeLaunches() {
    if (!launchesSubscribed_) return;
    BallContainerBase::OnBallLaunched().Unsubscribe(this, &MovesTimeManager::SpendMove);
    launchesSubscribed_ = false;
}

void MovesTimeManager::OnEnable() {
    SubscribeLaunches();
    // The launcher refuses to shoot with no moves left.
    hx::Ref<MovesTimeManager> self(this);
    // The function is kept outside this object, so it holds a checked handle and answers nullopt
    // once the manager is gone.
    LauncherContext::Get().remainingMoves = [self]() -> std::optional<int> {
        if (!self) return std::nullopt;
        return self->moves;
    };
}

void MovesTimeManager::OnDisable() {
    UnsubscribeLaunches();
    if (playSubscribed_) {
        EventManager::Get<EGameEvent::Play>().Unsubscribe(this, &MovesTimeManager::OnPlay);
        playSubscribed_ = false;
    }
}

}  // namespace hexpop

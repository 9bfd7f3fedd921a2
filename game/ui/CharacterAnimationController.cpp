/*
 * Turns game events into animator parameters for the character. While enabled it listens for
 * swaps, launches, move updates and the win: the first two pull the throw trigger, move updates
 * set the warning flag, and the win ends both the launch throws and the warning.
 * listensToLaunches_ records whether the launch subscription still stands, since either the win or
 * disabling can end it.
 */
#include "game/ui/CharacterAnimationController.h"

#include "engine/anim/Animator.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerBase.h"
#include "game/system/EventManager.h"
#include "game/ui/GameUIManager.h"

namespace hexpop {

void CharacterAnimationController::Awake() {
    // An animator assigned beforehand is kept; only an empty reference is filled from the
    // character's own object.
    if (!animator) animator = GetComponent<hx::Animator>();
}

void CharacterAnimationController::OnEnable() {
    GameUIManager::OnMovesUpdated().Subscribe(this, &CharacterAnimationController::OnMovesUpdated);
    BallContainerBase::OnBallSwitched().Subscribe(this,
                                                  &CharacterAnimationController::ThrowAnimation);
    BallContainerBase::OnBallLaunched().Subscribe(this,
                                                  &CharacterAnimationController::ThrowAnimation);
    listensToLaunches_ = true;
    EventManager::Get<EGameEvent::Win>().Subscribe(this, &CharacterAnimationController::OnWin);
}

void CharacterAnimationController::OnDisable() {
    GameUIManager::OnMovesUpdated().Unsubscribe(this,
                                                &CharacterAnimationController::OnMovesUpdated);
    BallContainerBase::OnBallSwitched().Unsubscribe(this,
                                                    &CharacterAnimationController::ThrowAnimation);
    // After a win the launch subscription is already gone, so it is dropped here only if it still
    // stands. The next OnEnable makes it anew.
    if (listensToLaunches_)
        BallContainerBase::OnBallLaunched().Unsubscribe(
            this, &CharacterAnimationController::ThrowAnimation);
    listensToLaunches_ = false;
    EventManager::Get<EGameEvent::Win>().Unsubscribe(this, &CharacterAnimationController::OnWin);
}

void CharacterAnimationController::ThrowAnimation(Ball*) {
    if (hx::Animator* a = animator.Get()) a->SetTrigger(kThrow);
}

void CharacterAnimationController::OnMovesUpdated(std::pair<int, bool> moves) {
    // Outside play the flag stays as it was, so counts that change before or after the game do not
    // alter the character's mood. The second value of the pair is the warning itself; the count is
    // not used.
    if (EventManager::GameStatus() != EStatus::Play) return;
    if (hx::Animator* a = animator.Get()) a->SetBool(kWarning, moves.second);
}

void CharacterAnimationController::OnWin(EStatus) {
    // The celebration's shots fly without the character; a swap still throws.
    if (listensToLaunches_)
        BallContainerBase::OnBallLaunched().Unsubscribe(
            this, &CharacterAnimationController::ThrowAnimation);
    listensToLaunches_ = false;
    // Updates are ignored outside play, so a warning raised on the last moves would otherwise stay
    // on through the celebration.
    if (hx::Animator* a = animator.Get()) a->SetBool(kWarning, false);
}

}  // namespace hexpop

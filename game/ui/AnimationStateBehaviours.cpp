/*
 * Adds timing to animator states by changing the animator's speed or firing a trigger.
 * OnStateEnter picks a wait and OnStateUpdate counts it off with the frame time. Configure reads
 * the limits, and the registration at the end binds each class to the name used in templates.
 */
#include "game/ui/AnimationStateBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RecordReader.h"
#include "game/ui/ScreenRandom.h"

namespace hexpop {

namespace {
// A draw in [low, high).
float Between(float low, float high) {
    // An empty or reversed range gives low, so Between(5, 2) is 5.
    if (high <= low) return low;
    float v = ScreenRandom().Range(low, high);
    // Keeps high excluded even if the draw lands on it.
    return v >= high ? low : v;
}
}  // namespace

void DelayBeforeStart::Configure(const hx::RecordReader& values) {
    values.Field("delayMax", delayMax);
}

void DelayBeforeStart::OnStateEnter(hx::Animator& animator) {
    if (hasStartedOnce) {
        animator.SetSpeed(1);
        return;
    }
    // Virtual, so the random variant changes only the length of the wait.
    delay = FirstDelay();
    animator.SetSpeed(0);
}

void DelayBeforeStart::OnStateUpdate(hx::Animator& animator, float deltaTime) {
    if (hasStartedOnce) return;
    delay -= deltaTime;
    if (delay > 0) return;
    animator.SetSpeed(1);
    // Set only once the wait is over; entering the state again before that starts a fresh wait.
    hasStartedOnce = true;
}

void RandomDelayBeforeStart::Configure(const hx::RecordReader& values) {
    values.Field("randomMax", randomMax);
}

float RandomDelayBeforeStart::FirstDelay() {
    return Between(0, randomMax);
}

void RandomizedState::Configure(const hx::RecordReader& values) {
    values.Field("minTime", minTime).Field("maxTime", maxTime);
    values.Field("randomfinishedStr", randomfinishedStr);
}

void RandomizedState::OnStateEnter(hx::Animator&) {
    currentTimeBeforeBlink = Between(minTime, maxTime);
    timeElapsed = 0;
}

void RandomizedState::OnStateUpdate(hx::Animator& animator, float deltaTime) {
    timeElapsed += deltaTime;
    // Sets the trigger on every update from then on, until the state is left; entering again draws
    // a new time.
    if (timeElapsed >= currentTimeBeforeBlink) animator.SetTrigger(randomfinishedStr);
}

void RandomWaitTime::Configure(const hx::RecordReader& values) {
    values.Field("minWaitTime", minWaitTime).Field("maxWaitTime", maxWaitTime);
}

float RandomWaitTime::Draw() const {
    return Between(minWaitTime, maxWaitTime);
}

void RandomWaitTime::OnStateEnter(hx::Animator&) {
    // now_ runs on across entries, so the change time is relative to it: entering at 10 with a
    // draw of 3 gives 13.
    nextChangeTime = now_ + Draw();
}

void RandomWaitTime::OnStateUpdate(hx::Animator& animator, float deltaTime) {
    now_ += deltaTime;
    if (now_ < nextChangeTime) return;
    // isPlaying starts false, so the first change sets speed 1 and the second 0. With draws of 3
    // and 4 from time 0 these come at about 3 and 7.
    animator.SetSpeed(isPlaying ? 0.0f : 1.0f);
    isPlaying = !isPlaying;
    nextChangeTime = now_ + Draw();
}

void RegisterAnimationStateBehaviours() {
    hx::AnimatorStateBehaviours::Register<DelayBeforeStart>("DelayBeforeStart");
    hx::AnimatorStateBehaviours::Register<RandomDelayBeforeStart>("RandomDelayBeforeStart");
    hx::AnimatorStateBehaviours::Register<RandomizedState>("RandomizedState");
    hx::AnimatorStateBehaviours::Register<RandomWaitTime>("RandomWaitTime");
}

}  // namespace hexpop

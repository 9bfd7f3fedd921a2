#pragma once

#include <string>

#include "engine/anim/AnimatorStateBehaviour.h"

namespace hexpop {

// Extras of animator states in the screens' templates (docs/ANIMATION.md: "behaviours").

// The state's first play waits delayMax seconds (the animator stands still meanwhile);
// later plays start at once.
class DelayBeforeStart : public hx::AnimatorStateBehaviour {
public:
    float delay = 0;
    bool hasStartedOnce = false;
    float delayMax = 0;

    void Configure(const hx::RecordReader& values) override;
    void OnStateEnter(hx::Animator& animator) override;
    void OnStateUpdate(hx::Animator& animator, float deltaTime) override;

protected:
    virtual float FirstDelay() { return delayMax; }
};

// The same with a wait drawn in [0, randomMax): a row of sparkles does not twinkle in step.
class RandomDelayBeforeStart : public DelayBeforeStart {
public:
    float randomMax = 0;

    void Configure(const hx::RecordReader& values) override;

protected:
    float FirstDelay() override;
};

// After a time drawn in [minTime, maxTime) in the state, fires the trigger randomfinishedStr
// (a blink or a hop now and then).
class RandomizedState : public hx::AnimatorStateBehaviour {
public:
    float minTime = 2.0f;
    float maxTime = 4.0f;
    std::string randomfinishedStr = "RandomFinished";
    float currentTimeBeforeBlink = 0;
    float timeElapsed = 0;

    void Configure(const hx::RecordReader& values) override;
    void OnStateEnter(hx::Animator& animator) override;
    void OnStateUpdate(hx::Animator& animator, float deltaTime) override;
};

// Pauses and plays the animation by turns for random spans in [minWaitTime, maxWaitTime).
class RandomWaitTime : public hx::AnimatorStateBehaviour {
public:
    float minWaitTime = 2.0f;
    float maxWaitTime = 5.0f;
    float nextChangeTime = 0;
    bool isPlaying = false;

    void Configure(const hx::RecordReader& values) override;
    void OnStateEnter(hx::Animator& animator) override;
    void OnStateUpdate(hx::Animator& animator, float deltaTime) override;

private:
    float Draw() const;
    float now_ = 0;
};

// Makes the four known to recipes by their names (per engine).
void RegisterAnimationStateBehaviours();

}  // namespace hexpop

/*
 * Moves and turns many transforms from one shared update. Animate fills a pooled task with the
 * transform's present pose and the target, then appends it to the active list. Update advances the
 * tasks by the frame time, and a task that reaches its end goes back to the pool before its
 * callback runs.
 */
#include "game/clearing/GroupAnimationManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace hexpop {

AnimationPool::AnimationPool(int initialSize) {
    for (int i = 0; i < initialSize; ++i) availableTasks.push(std::make_shared<AnimationTask>());
}

std::shared_ptr<AnimationTask> AnimationPool::GetTask() {
    if (availableTasks.empty()) return std::make_shared<AnimationTask>();
    auto task = std::move(availableTasks.top());
    availableTasks.pop();
    return task;
}

// The reset drops the callback and the transform reference, so an idle task holds on to nothing
// its last user captured.
void AnimationPool::ReturnTask(std::shared_ptr<AnimationTask> task) {
    *task = AnimationTask{};
    availableTasks.push(std::move(task));
}

void GroupAnimationManager::Start() {
    Pool();
}

// Created on first use, so Animate also works when called before Start.
AnimationPool& GroupAnimationManager::Pool() {
    if (!animationPool) animationPool = std::make_unique<AnimationPool>(kPoolSize);
    return *animationPool;
}

void GroupAnimationManager::Animate(hx::Transform& transform, float time, hx::Vec3 targetPosition,
                                    float targetRotation, bool finishInstantly,
                                    std::function<void()> callback) {
    auto task = Pool().GetTask();
    task->ballTransform = &transform;
    task->StartPosition = transform.localPosition();
    task->StartRotation = transform.rotation();
    task->TargetPosition = {targetPosition.x, targetPosition.y, 0};
    task->Time = time;
    task->TargetRotation = targetRotation;
    task->Callback = std::move(callback);
    task->finished = finishInstantly;
    task->ElapsedTime = 0;
    activeTasks.push_back(std::move(task));
}

void GroupAnimationManager::Update() {
    const float dt = hx::Time::deltaTime();
    // Last to first: a callback may start new tasks, which wait for the next frame.
    for (size_t i = activeTasks.size(); i-- > 0;) {
        std::shared_ptr<AnimationTask> task = activeTasks[i];
        task->ElapsedTime += dt;
        // A time of 0 or less gives 1, which lands on the target in the first update without a
        // division by zero.
        float t = task->Time > 0 ? hx::Mathf::Clamp01(task->ElapsedTime / task->Time) : 1.0f;
        // At t 0.25 a turn from 350 to 10 degrees stands at 355, since the difference is 20.
        if (hx::Transform* tr = task->ballTransform.Get()) {
            tr->SetLocalPosition(hx::Vec3::Lerp(task->StartPosition, task->TargetPosition, t));
            // The shorter way round, as a rotation interpolation turns.
            tr->SetRotation(task->StartRotation +
                            hx::Mathf::DeltaAngle(task->StartRotation, task->TargetRotation) * t);
        }
        if (task->ElapsedTime >= task->Time) {
            // Moved out first because ReturnTask resets the task; called last, when list and pool
            // are ready for an Animate made from it.
            auto callback = std::move(task->Callback);
            task->finished = true;
            activeTasks.erase(activeTasks.begin() + static_cast<std::ptrdiff_t>(i));
            Pool().ReturnTask(task);
            if (callback) callback();
        }
    }
}

bool GroupAnimationManager::AnyAnimation() const {
    return std::any_of(activeTasks.begin(), activeTasks.end(),
                       [](const auto& t) { return !t->finished; });
}

}  // namespace hexpop

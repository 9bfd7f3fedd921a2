#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Transform;
}

namespace hexpop {

// One transform moving (local position) and turning (world rotation) to a target.
struct AnimationTask {
    hx::Ref<hx::Transform> ballTransform;
    hx::Vec3 StartPosition{};
    float StartRotation = 0;  // degrees about z, world
    hx::Vec3 TargetPosition{};
    float Time = 0;
    std::function<void()> Callback;
    float ElapsedTime = 0;
    float TargetRotation = 0;
    bool finished = false;
};

// Tasks are reused: a flight of many target icons allocates nothing once warmed up.
class AnimationPool {
public:
    explicit AnimationPool(int initialSize);
    std::shared_ptr<AnimationTask> GetTask();
    void ReturnTask(std::shared_ptr<AnimationTask> task);
    size_t available() const { return availableTasks.size(); }

    std::stack<std::shared_ptr<AnimationTask>> availableTasks;
};

// Runs many simple move-and-turn animations in one update (the flying target icons).
class GroupAnimationManager : public SingletonBehaviour<GroupAnimationManager> {
public:
    static constexpr int kPoolSize = 100;

    std::vector<std::shared_ptr<AnimationTask>> activeTasks;
    std::unique_ptr<AnimationPool> animationPool;

    void Start() override;
    void Update() override;

    // finishInstantly: the task runs but AnyAnimation does not wait for it.
    void Animate(hx::Transform& transform, float time, hx::Vec3 targetPosition,
                 float targetRotation, bool finishInstantly, std::function<void()> callback = {});
    bool AnyAnimation() const;

private:
    AnimationPool& Pool();
};

}  // namespace hexpop

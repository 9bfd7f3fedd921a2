#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class Animator;
}

namespace hexpop {

// The flight of a collected item's icon to its target counter (a pooled template).
class AnimatedTargetBase : public hx::Component {
public:
    hx::Ref<hx::Animator> animator;
    hx::Vec3 targetPosition{};

    virtual float time() const { return 0.5f; }
    virtual void Init(hx::Vec3 startPosition, hx::Vec3 target);
    // The target in the parent's local space.
    virtual hx::Vec3 GetTargetPosition();
    virtual void OnCompleted() {}

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;

protected:
    // Moves to GetTargetPosition() in time() seconds, then OnCompleted.
    void Fly();
};

// Grows, waits, then swings to the counter while spinning.
class AnimatedTarget : public AnimatedTargetBase {
public:
    float delay = 1;
    bool rotate = true;

    void Init(hx::Vec3 startPosition, hx::Vec3 target) override;
    void Configure(const hx::RecordReader& values) override;
};

// An extra item: its children turn towards the counter while it flies.
class ExtraItemAnimation : public AnimatedTargetBase {
public:
    float time() const override { return 1; }
    void Init(hx::Vec3 startPosition, hx::Vec3 target) override;
    void OnCompleted() override;
    void Update() override;
};

// A freed baby: flies to a spot on the landing area and lands there.
class BabyAnimatedTargetBase : public AnimatedTargetBase {
public:
    static constexpr const char* kBabiesTarget = "Babies";
    std::vector<std::string> landingSounds;

    float time() const override { return 3; }
    hx::Vec3 GetTargetPosition() override;
    void OnCompleted() override;
    void Configure(const hx::RecordReader& values) override;
};

}  // namespace hexpop

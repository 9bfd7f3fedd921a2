#pragma once

#include <unordered_map>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hexpop {

class Ball;
class RandomDestructorOffspring;
struct BallCollectEventArgs;

// Releases the seekers of a random destructor that goes during play, and hands each seeker a
// ball of the field that no other seeker is flying to. One per game scene.
class RandomDesctructorManager : public SingletonBehaviour<RandomDesctructorManager> {
public:
    static constexpr const char* kOffspringPool = "RandomDestructorOffspring";
    static constexpr float kSearchRadius = 10;
    static constexpr int kMaxColliders = 100;
    static constexpr float kMinWait = 0.3f;
    static constexpr float kMaxWait = 0.5f;

    int offspringsNum = 2;
    // Which seeker is flying to which ball. A claim ends when the seeker lands or turns to
    // another ball, or when the ball goes: a ball used again later may be chosen again.
    std::unordered_map<Ball*, hx::Ref<RandomDestructorOffspring>> chosenBalls;

    // A ball for the seeker at position, claimed for it; none when no free valid ball is left.
    Ball* GetTarget(RandomDestructorOffspring& seeker, hx::Vec3 position);
    void Release(Ball* ball, const RandomDestructorOffspring* seeker);
    // Some seeker has been released and has not landed yet.
    bool AnyAtWork() const;

    void Configure(const hx::RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemDestroyed(BallCollectEventArgs args);
    bool Claimed(Ball* ball) const;
    bool listening_ = false;
};

}  // namespace hexpop

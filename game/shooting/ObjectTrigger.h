#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/system/EStatus.h"

namespace hx {
class Collider2D;
}

namespace hexpop {

class Ball;

// Base of the field's triggers: counts only contacts of balls, and only once play started.
class ObjectTrigger : public hx::Component {
public:
    std::vector<hx::Ref<hx::Collider2D>> ignoreEventColliders;
    bool gameStarted = false;

    virtual int GetScoreMultiplier(Ball& ball) = 0;
    virtual void BallCollide(hx::Collider2D& collider) = 0;
    virtual void DestroyBall(Ball& ball);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(hx::Collider2D& other) override;

protected:
    void AddScore(int score);
    // Deactivates a ball that reached the trigger and destroys it; false when it is none or
    // already being destroyed.
    bool TakeBall(hx::Collider2D& collider);

private:
    void OnPlay(EStatus status);
};

// Removes grid balls pushed into it (the turning field of rotating levels).
class Wall : public ObjectTrigger {
public:
    int GetScoreMultiplier(Ball& ball) override;
    void BallCollide(hx::Collider2D& collider) override;
};

// The bottom wall of rotating levels: also sets a shot ball flying down back to rest.
class BottomWalForRotate : public Wall {
public:
    void BallCollide(hx::Collider2D& collider) override;
};

// Catches falling balls at the bottom and turns them into score.
class BottomBorder : public ObjectTrigger {
public:
    int GetScoreMultiplier(Ball& ball) override;
    void BallCollide(hx::Collider2D& collider) override;
};

// A scoring hole: a falling ball scores its own score plus the hole's bonus.
class Hole : public ObjectTrigger {
public:
    int score = 0;

    // The bonus of a hole named with a trailing digit d: holesScore[d]; 0 for a bad name.
    static int ScoreForName(const std::string& name, const std::vector<int>& holesScore);

    int GetScoreMultiplier(Ball& ball) override;
    void BallCollide(hx::Collider2D& collider) override;
    void DestroyBall(Ball& ball) override;
    void OnEnable() override;
};

// Plays a sound when a ball bounces off a side wall.
class WallBounceTrigger : public hx::Component {
public:
    std::string wallBounceSound;
    void Configure(const hx::RecordReader& values) override;
    void OnCollisionEnter2D(const hx::Collision2D& collision) override;
};

}  // namespace hexpop

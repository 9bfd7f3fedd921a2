#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/AudioProperties.h"
#include "game/shooting/BallDestructionOptions.h"
#include "game/shooting/Cover.h"
#include "game/shooting/DestroyProperties.h"
#include "game/shooting/EBallFlags.h"
#include "game/shooting/LabelItem.h"
#include "game/shooting/Targetable.h"
#include "game/shooting/Vec2Int.h"

namespace hexpop {

class Ball;
class BallColliderHandler;
class BallMovement;
class BallDestruction;
class IBallSoundable;
class LevelGridManager;

// The set of balls flagged Root. It lives in the engine's services, so a fresh engine starts
// with an empty set; the level manager clears it when a level is built.
struct RootBallSet {
    std::unordered_set<Ball*> balls;
};

// Every object in a grid slot, in a launcher or in flight.
class Ball : public Targetable {
public:
    using Neighbours = std::array<hx::Ref<Ball>, 6>;

    Ball();
    ~Ball() override;

    int score = 10;
    int scoreMultiplier = 1;
    DestroyProperties destroyProperties;
    std::unique_ptr<BallMovement> ballMovement;
    std::unique_ptr<BallDestruction> ballDestruction;
    std::unique_ptr<IBallSoundable> ballSoundable;
    Vec2Int position{};
    Neighbours neighbours{};
    hx::Ref<Cover> cover;
    hx::Ref<Attachable> hidden;
    hx::Ref<LabelItem> label;
    // Hooks for attached items: told when the ball is destroyed or touched.
    Event<const BallDestructionOptions&> OnDestroyHandlers;
    Event<Ball*> OnTouch;

    static std::unordered_set<Ball*>& RootBalls();

    EBallFlags Flags() const { return _flags; }
    // Keeps RootBalls in step with the Root bit.
    void SetFlags(EBallFlags value);
    void AddFlag(EBallFlags f) { SetFlags(_flags | f); }
    void ClearFlag(EBallFlags f) { SetFlags(_flags & ~f); }
    bool HasFlag(EBallFlags f) const { return (_flags & f) == f; }

    BallColliderHandler& colliderHandler() { return *colliderHandler_; }
    void SetColliderHandler(std::unique_ptr<BallColliderHandler> handler);

    // The cover's values when covered, else the ball's own.
    const DestroyProperties& GetDestroyProperties() const;
    const AudioProperties& GetAudioProperties() const;
    LevelGridManager* levelManager() const;

    virtual size_t GetHashCode() const;
    virtual hx::Color GetColorForAim();
    virtual void SetPosition(Vec2Int pos);
    virtual void Fall();
    virtual void OnTouched(Ball* touchedByBall);
    virtual void OnDirectlyTouched(Ball* touchedByBall);
    virtual bool DestroyBall(const BallDestructionOptions& options = {});
    virtual void Uncover() {}
    // Kinds with rules of their own.
    virtual bool IsAbsorbing() const { return false; }
    virtual bool IsExplosive() const { return false; }

    int GetScore() const { return score * scoreMultiplier; }
    bool IsVisible() const;
    bool IsTarget(int targetIndex);
    // Exists, is not absorbing and is not being destroyed.
    static bool IsValid(const Ball* ball);
    bool IsValid() const { return IsValid(this); }
    bool AnyValidNeighbour() const;
    void IgnoreRaycast();
    void TryToFall();
    void SetSortingLayer(int id);
    void DisableAndReturnToPool();

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    // The set-up when the ball is taken from its pool.
    void OnEnabled() override;

private:
    std::unique_ptr<BallColliderHandler> colliderHandler_;
    EBallFlags _flags = EBallFlags::None;
};

}  // namespace hexpop

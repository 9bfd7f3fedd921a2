/*
 * Takes one ball out of play, or lets its cover absorb the hit. DestroyBall first asks the cover,
 * then marks the ball as Destroying, clears its attached items and its grid slot, and only then
 * tells handlers and listeners, who so find the grid already updated. Effect, sound and score
 * follow while the ball still has its position, and the return to the pool, at once or after a
 * shrink, comes last.
 */
#include "game/shooting/BallDestruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {

// Scales the ball down evenly and then pools it: after 0.05 of 0.2 seconds it is at 0.75 of its
// starting size. The ball is tested again after each wait, since it may be gone by then.
hx::Routine ShrinkAndReturn(hx::Ref<Ball> ball, float seconds) {
    float elapsed = 0;
    hx::Vec3 start = ball->transform().localScale();
    while (ball && elapsed < seconds) {
        co_await hx::NextFrame();
        if (!ball) co_return;
        elapsed += hx::Time::deltaTime();
        float k = 1 - hx::Mathf::Clamp01(elapsed / seconds);
        ball->transform().SetLocalScale(start * k);
    }
    if (ball) ball->DisableAndReturnToPool();
}

}  // namespace

bool BallDestruction::DestroyBall(const BallDestructionOptions& options) {
    // The flag stays set through the shrink until the pool return clears it, so a second call,
    // even from a handler below, does not score or announce the ball twice.
    if (ball->HasFlag(EBallFlags::Destroying)) return false;
    if (Cover* c = ball->cover.Get()) {
        // A cover that answers false took the hit: the ball stays (unless it is falling).
        if (!c->DestroyItem(options)) {
            Ball* by = options.DestroyedBy.Get();
            // The blocked hit still shows the destroyer's effect, provided an explosive ball
            // caused it and the effect differs from this ball's own.
            if (!options.FXTemplate.empty() && options.FXTemplate != fxTemplate && !options.NoFX &&
                by && by->IsExplosive())
                PlayExplosionFX(options.FXTemplate);
            ball->ClearFlag(EBallFlags::MarkedForDestroy);
            // A falling ball is destroyed even if its cover held.
            if (!ball->HasFlag(EBallFlags::Falling)) return false;
        }
    }
    ball->AddFlag(EBallFlags::Destroying);
    CommondDestructionTasks();
    ball->OnDestroyHandlers.Invoke(options);
    ball->ClearFlag(EBallFlags::Pinned);
    EventManager::Get<EGameEvent::ItemDestroyed>().Invoke(
        BallCollectEventArgs{ball, options.DestroyedBy.Get()});
    if (!options.NoFX) PlayExplosionFX(options.FXTemplate);
    if (!options.NoSound && ball->ballSoundable)
        ball->ballSoundable->PlayExplosionSound(!options.DestroySound.empty()
                                                    ? options.DestroySound
                                                    : ball->audioProperties.destroySound);
    LevelGridManager* grid = LevelGridManager::Current();
    // Passes score times multiplier, for example 10 * 3 = 30; the last argument is true only in
    // the Play status.
    if (!options.NoScore && grid && grid->addScore)
        grid->addScore(ball->GetScore(), ball->transform().position(),
                       EventManager::GameStatus() == EStatus::Play);
    // A disabled ball cannot be relied on to run the shrink, so it goes back to its pool
    // immediately.
    if (options.DisableScale || !ball->isActiveAndEnabled()) {
        ball->DisableAndReturnToPool();
    } else {
        ball->StartCoroutine(ShrinkAndReturn(ball, 0.2f));
    }
    return true;
}

void BallDestruction::CommondDestructionTasks() {
    // The cover is absent because DestroyBall has dealt with it. The items get default options, so
    // they play their own effect and sound even when the ball's are turned off.
    for (Attachable* a : {static_cast<Attachable*>(ball->label.Get()), ball->hidden.Get()})
        if (a) a->DestroyItem({});
    // The items may already be back in their pools, and a kept reference would tie this ball to an
    // item in use elsewhere.
    ball->label.Reset();
    ball->hidden.Reset();
    if (LevelGridManager* grid = LevelGridManager::Current()) grid->RemoveBall(ball);
    LevelUtils::UpdateNeighbours(*ball);
}

hx::GameObject* BallDestruction::PlayExplosionFX(const std::string& templateName) {
    const std::string& name = templateName.empty() ? fxTemplate : templateName;
    if (name.empty()) return nullptr;
    hx::GameObject* fx = PoolObject::GetPool(name);
    if (fx) fx->transform().SetPosition(ball->transform().position());
    return fx;
}

// Makes the same exception for falling balls as DestroyBall: a protecting cover does not hold them
// back.
bool BallDestruction::CanDestroyNow() const {
    Cover* c = ball->cover.Get();
    return !(c && c->isProtectingBall && !ball->HasFlag(EBallFlags::Falling));
}

}  // namespace hexpop

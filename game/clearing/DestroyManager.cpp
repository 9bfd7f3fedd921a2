/*
 * Collects balls due for destruction and removes them in a staged order. ToDestroy events only
 * fill ballsToDestroy; nothing goes until the DestroyBalls coroutine runs. That drops duplicates,
 * sets the score multiplier, sorts the queue and splits off explosive items, then lets
 * ExplosionRoutine and SimpleRoutine work side by side. It waits until no queued ball still
 * carries MarkedForDestroy before it announces BallsDestroyed.
 */
#include "game/clearing/DestroyManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "game/clearing/IExplosiveBall.h"
#include "game/clearing/IScoreMultiplierLabel.h"
#include "game/clearing/ScoreManager.h"
#include "game/shooting/Ball.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {

bool IsExplosiveItem(const Ball* ball) {
    return ball && ball->IsExplosive();
}

// Stops listening when it goes, so a manager of an earlier level is never called.
CallbackKey Key(const DestroyManager* manager) {
    // Subscribing and unsubscribing must build the same key, so both go through here.
    return CallbackKey::OfOwner(manager, 0x5d);
}

}  // namespace

DestroyManager::DestroyManager() {
    EventManager::Get<EGameEvent::ToDestroy>().Subscribe(
        Key(this), [this](const std::vector<Ball*>& data) { ToDestroy(data); });
}

DestroyManager::~DestroyManager() {
    // The manager may outlive the engine at shutdown, and then there are no events to leave.
    if (hx::Engine::CurrentOrNull())
        EventManager::Get<EGameEvent::ToDestroy>().Unsubscribe(Key(this));
}

// Only queues. The same ball may be added twice, and balls may still arrive while SimpleRoutine is
// emptying the list.
void DestroyManager::ToDestroy(const std::vector<Ball*>& data) {
    for (Ball* ball : data) {
        if (!hx::IsAlive(ball)) continue;
        ball->IgnoreRaycast();
        ballsToDestroy.emplace_back(ball);
    }
}

bool DestroyManager::AnyToDestroy() const {
    return !ballsToDestroy.empty();
}

bool DestroyManager::AnyExplosiveToDestroy() const {
    return std::any_of(ballsToDestroy.begin(), ballsToDestroy.end(),
                       [](const hx::Ref<Ball>& b) { return IsExplosiveItem(b.Get()); });
}

// Appends to list and skips balls already in it, so it can gather from several sources.
DestroyManager::BallList& DestroyManager::GetExplosiveBalls(const BallList& balls, BallList& list) {
    for (const auto& ref : balls) {
        Ball* b = ref.Get();
        if (!IsExplosiveItem(b)) continue;
        if (std::find(list.begin(), list.end(), b) == list.end()) list.emplace_back(b);
    }
    return list;
}

DestroyManager::BallList DestroyManager::GetExplosiveBalls(const BallList& balls) {
    BallList list;
    GetExplosiveBalls(balls, list);
    return list;
}

void DestroyManager::DestroyBall(Ball* ball, Ball* ballLaunched) {
    if (!hx::IsAlive(ball)) return;
    BallDestructionOptions options;
    options.DestroyedBy = ballLaunched;
    ball->DestroyBall(options);
}

// For a component that is already gone, the callback is not called either.
void DestroyManager::DestroyComponent(hx::Component* component, std::function<void()> callback) {
    if (!hx::IsAlive(component)) return;
    component->SetEnabled(false);
    hx::GameObject::Destroy(component);
    if (callback) hx::DOTween::DelayedCall(0.1f, std::move(callback), true);
}

hx::Routine DestroyManager::DestroyBalls(Ball* launched, hx::Component& levelManager,
                                         SeparatingBallManager* /*separatingBallManager*/) {
    // The shot may be destroyed during the waits below, so it is held as a Ref and looked up again
    // at each use.
    hx::Ref<Ball> ballLaunched = launched;

    // The same ball may come from the match and from the touch: keep its first entry.
    {
        std::unordered_set<const Ball*> seen;
        BallList unique;
        for (auto& ref : ballsToDestroy) {
            Ball* b = ref.Get();
            if (!b || !seen.insert(b).second) continue;
            unique.push_back(ref);
        }
        ballsToDestroy = std::move(unique);
    }

    int m = 0;
    for (auto& ref : ballsToDestroy) m += IScoreMultiplierLabel::Of(ref.Get());
    // Label values add up: 2 and 3 give 5. A sum below 2 means no bonus.
    scoreMultiplier = m >= 2 ? m : 1;
    if (ScoreManager* score = ScoreManager::instance()) score->SetMultiplier(scoreMultiplier);

    // SimpleRoutine empties the queue, so this copy keeps every ball to wait for, including those
    // left to explosives.
    const BallList waiting = ballsToDestroy;

    // Explosive items first, then the rest; nearest to the shot's slot first within each.
    if (Ball* shot = ballLaunched.Get()) {
        const Vec2Int from = shot->position;
        auto distance = [from](const hx::Ref<Ball>& b) {
            float dx = static_cast<float>(b->position.x - from.x);
            float dy = static_cast<float>(b->position.y - from.y);
            return std::sqrt(dx * dx + dy * dy);
        };
        std::stable_sort(ballsToDestroy.begin(), ballsToDestroy.end(),
                         [&](const hx::Ref<Ball>& a, const hx::Ref<Ball>& b) {
                             bool ea = IsExplosiveItem(a.Get()), eb = IsExplosiveItem(b.Get());
                             if (ea != eb) return ea;
                             return distance(a) < distance(b);
                         });
    } else {
        std::stable_partition(ballsToDestroy.begin(), ballsToDestroy.end(),
                              [](const hx::Ref<Ball>& b) { return IsExplosiveItem(b.Get()); });
    }

    // An explosive under a cover doesn't count here. If there are only such items, they stay in
    // the queue and SimpleRoutine handles them like ordinary balls.
    const bool anyExplosive =
        std::any_of(ballsToDestroy.begin(), ballsToDestroy.end(),
                    [](const hx::Ref<Ball>& b) { return IsExplosiveItem(b.Get()) && !b->cover; });

    explosiveBalls.clear();
    if (anyExplosive) {
        GetExplosiveBalls(ballsToDestroy, explosiveBalls);
        std::erase_if(ballsToDestroy,
                      [](const hx::Ref<Ball>& b) { return IsExplosiveItem(b.Get()); });
        for (auto& item : explosiveBalls) {
            auto* explosive = dynamic_cast<IExplosiveBall*>(item.Get());
            if (!explosive) continue;
            // Balls in an explosive's reach are left to it. They leave the queue, and so the count
            // too: of six queued balls, one explosive that reaches two others leaves three.
            for (Ball* affected : explosive->GetAffectedBalls())
                std::erase_if(ballsToDestroy,
                              [affected](const hx::Ref<Ball>& b) { return b.Get() == affected; });
        }
    }

    for (auto& ref : ballsToDestroy) ref->AddFlag(EBallFlags::MarkedForDestroy);
    const int count = static_cast<int>(ballsToDestroy.size());

    levelManager.StartCoroutine(ExplosionRoutine(ballLaunched));
    co_await SimpleRoutine(ballLaunched, anyExplosive);

    // A ball that no longer exists counts as done; a living one holds this up until its mark is
    // cleared.
    co_await hx::WaitWhile([&waiting] {
        return std::any_of(waiting.begin(), waiting.end(), [](const hx::Ref<Ball>& b) {
            return b && b->HasFlag(EBallFlags::MarkedForDestroy);
        });
    });
    co_await hx::FixedStep();

    EventManager::Get<EGameEvent::BallsDestroyed>().Invoke(count);
    explosiveBalls.clear();
}

hx::Routine DestroyManager::ExplosionRoutine(hx::Ref<Ball> ballLaunched) {
    // Works on its own copy, because the shared list may be cleared while this routine is between
    // two items.
    const BallList items = explosiveBalls;
    for (const auto& ref : items) {
        Ball* item = ref.Get();
        if (!item) continue;
        item->AddFlag(EBallFlags::MarkedForDestroy);
        // Takes the item out in case it was queued again, so SimpleRoutine doesn't handle it a
        // second time.
        std::erase_if(ballsToDestroy, [item](const hx::Ref<Ball>& b) { return b.Get() == item; });
        DestroyBall(item, ballLaunched.Get());
        co_await hx::WaitForSeconds(0.1f);
    }
}

hx::Routine DestroyManager::SimpleRoutine(hx::Ref<Ball> ballLaunched, bool anyExplosive) {
    while (!ballsToDestroy.empty()) {
        // Copied and removed before the ball is destroyed, since that may queue more balls and
        // move the vector's contents.
        hx::Ref<Ball> ref = ballsToDestroy.front();
        ballsToDestroy.erase(ballsToDestroy.begin());
        Ball* ball = ref.Get();
        if (ball && ball->gameObject().activeInHierarchy()) {
            if (!(anyExplosive && ball->IsExplosive())) DestroyBall(ball, ballLaunched.Get());
        } else if (ball) {
            // Taken elsewhere (caught, pooled): nothing will clear its mark but us.
            ball->ClearFlag(EBallFlags::MarkedForDestroy);
        }
        // With more than 20 balls left, the wait is one fixed step per ball; the last 20 go at
        // 0.05 s intervals.
        if (ballsToDestroy.size() > 20)
            co_await hx::FixedStep();
        else
            co_await hx::WaitForSeconds(0.05f);
    }
}

}  // namespace hexpop

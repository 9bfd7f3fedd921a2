/*
 * Answers the destruction of a RandomDestructor label during play by taking seekers from a pool,
 * placing them at the label and starting each after a short random wait. A seeker then asks
 * GetTarget for a ball and gives it back through Release. The claims in chosenBalls keep two
 * seekers from flying to the same ball.
 */
#include "game/items/attachables/RandomDesctructorManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/items/AbsorbingBall.h"
#include "game/items/attachables/RandomDestructor.h"
#include "game/items/attachables/RandomDestructorOffspring.h"
#include "game/shooting/Ball.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LevelUtils.h"
#include "game/shooting/PoolObject.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
// Both arguments are taken by value, because the coroutine still reads them after its caller has
// returned. The seeker is checked again after the wait, as it may have gone or become inactive
// meanwhile.
hx::Routine ReleaseLater(hx::Ref<RandomDestructorOffspring> seeker, float seconds) {
    co_await hx::WaitForSeconds(seconds);
    if (seeker && seeker->gameObject().activeInHierarchy()) seeker->StartFly();
}
}  // namespace

void RandomDesctructorManager::Configure(const hx::RecordReader& values) {
    values.Field("offspringsNum", offspringsNum);
}

void RandomDesctructorManager::OnEnable() {
    if (listening_) return;
    EventManager::Get<EGameEvent::ItemDestroyed>().Subscribe(
        this, &RandomDesctructorManager::OnItemDestroyed);
    listening_ = true;
}

void RandomDesctructorManager::OnDisable() {
    if (!listening_) return;
    EventManager::Get<EGameEvent::ItemDestroyed>().Unsubscribe(
        this, &RandomDesctructorManager::OnItemDestroyed);
    listening_ = false;
}

void RandomDesctructorManager::OnItemDestroyed(BallCollectEventArgs args) {
    if (EventManager::GameStatus() != EStatus::Play) return;
    auto* label = dynamic_cast<RandomDestructor*>(args.targetObject);
    if (!label) return;
    auto& random = hx::Engine::Current().random();
    const hx::Vec3 at = label->transform().position();
    for (int i = 0; i < offspringsNum; ++i) {
        hx::GameObject* go = PoolObject::GetPool(kOffspringPool);
        auto* seeker = go ? go->GetComponent<RandomDestructorOffspring>() : nullptr;
        if (!seeker) {
            // An object without the seeker component goes back to the pool, so fewer than
            // offspringsNum may be released.
            if (go) PoolObject::Return(go);
            continue;
        }
        // Init has to run before the wait starts: it clears the state of an earlier use and gives
        // the seeker its manager, which StartFly needs to find a ball.
        seeker->Init(at, this);
        StartCoroutine(ReleaseLater(seeker, random.Range(kMinWait, kMaxWait)));
    }
}

bool RandomDesctructorManager::Claimed(Ball* ball) const {
    auto it = chosenBalls.find(ball);
    if (it == chosenBalls.end()) return false;
    // An entry alone is no claim: its seeker must still exist, be on its way and have this ball as
    // its target. GetTarget simply overwrites a stale entry.
    const RandomDestructorOffspring* seeker = it->second.Get();
    return seeker && !seeker->reachedTarget && seeker->targetBall.Get() == ball;
}

Ball* RandomDesctructorManager::GetTarget(RandomDestructorOffspring& seeker, hx::Vec3 position) {
    std::array<hx::Collider2D*, kMaxColliders> hits{};
    const int n = hx::Physics2D::OverlapCircleNonAlloc(position, kSearchRadius, hits,
                                                       LevelUtils::kNeighbourMask);
    // Without a camera or its top pivot the limit is so high that no ball is left out for its
    // height.
    float top = 1e30f;
    if (auto* camera = GameCamera::instance(); camera && camera->topPivotUI)
        top = camera->topPivotUI->position().y;
    std::vector<Ball*> candidates;
    for (int i = 0; i < n; ++i) {
        hx::Collider2D* c = hits[static_cast<size_t>(i)];
        Ball* b = c ? c->GetComponent<Ball>() : nullptr;
        if (!b || !b->gameObject().activeInHierarchy() || !b->IsValid() || b->IsAbsorbing())
            continue;
        if (b->transform().position().y >= top || dynamic_cast<CenterRotationBall*>(b)) continue;
        // A ball found through several colliders is listed once, so it is no likelier to be chosen
        // than the others.
        if (std::find(candidates.begin(), candidates.end(), b) == candidates.end())
            candidates.push_back(b);
    }
    auto& random = hx::Engine::Current().random();
    // Shuffles from the back: with 3 candidates, k = 3 swaps place 2 with one of places 0 to 2,
    // then k = 2 swaps place 1 with place 0 or 1. The first unclaimed ball is then a random pick.
    for (size_t k = candidates.size(); k >= 2; --k)
        std::swap(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(k)))],
                  candidates[k - 1]);
    for (Ball* b : candidates) {
        if (Claimed(b)) continue;
        // The claim starts to count when the seeker sets its targetBall to b, which LookForTarget
        // does right after this call.
        chosenBalls[b] = &seeker;
        return b;
    }
    return nullptr;
}

void RandomDesctructorManager::Release(Ball* ball, const RandomDestructorOffspring* seeker) {
    auto it = chosenBalls.find(ball);
    // Leaves the entry alone if another seeker has taken the ball over.
    if (it != chosenBalls.end() && it->second.Get() == seeker) chosenBalls.erase(it);
}

bool RandomDesctructorManager::AnyAtWork() const {
    // reachedTarget is false from Init until Finish, so seekers still waiting to start count too.
    for (auto* seeker : hx::FindObjectsOfType<RandomDestructorOffspring>())
        if (!seeker->reachedTarget) return true;
    return false;
}

}  // namespace hexpop

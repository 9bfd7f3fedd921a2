/*
 * Fills a launcher place with a pooled ball, carries balls between places along an arc and swaps a
 * held ball for another colour. SwitchBall stores the ball and starts SwitchRoutine, which moves
 * it frame by frame and hands it to the callback on arrival; the callback is what charges the
 * receiving container. The switching flag and the carried ball belong to the container that runs
 * the move, so two containers can each run one at the same time, as a swap needs. ChangeColor may
 * replace the carried ball while the routine runs.
 */
#include "game/shooting/BallContainerBase.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/PoolObject.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {

// Kept in the engine's services and so shared by all containers of that engine, not held per
// container.
struct ContainerEvents {
    Event<Ball*> launched;
    Event<Ball*> switched;
};

ContainerEvents& Events() {
    return hx::Service<ContainerEvents>();
}

}  // namespace

LauncherContext& LauncherContext::Get() {
    return hx::Service<LauncherContext>();
}

Event<Ball*>& BallContainerBase::OnBallLaunched() {
    return Events().launched;
}

Event<Ball*>& BallContainerBase::OnBallSwitched() {
    return Events().switched;
}

bool BallContainerBase::LauncherActive() {
    EStatus s = EventManager::GameStatus();
    return s == EStatus::Play || s == EStatus::Win || s == EStatus::Tutorial;
}

std::optional<int> BallContainerBase::RemainingMoves() {
    auto& moves = LauncherContext::Get().remainingMoves;
    // Empty both when no function is set and when the function itself has no number to give;
    // callers need a single test.
    return moves ? moves() : std::nullopt;
}

void BallContainerBase::SwitchBall(BallContainerBase* from, BallContainerBase* dest, Ball* newBall,
                                   std::function<void(Ball*)> callback) {
    // A refused move does not call the callback, so a caller must not count on it to run.
    if (switching_ || !from || !dest || !newBall) return;
    switching_ = true;
    // Must be set before the routine starts, because the routine gives up as soon as it finds no
    // carried ball.
    switchBall_ = newBall;
    activeSwitch = StartCoroutine(SwitchRoutine(from, dest, std::move(callback)));
}

// The containers come in as Refs, not plain pointers, because either may be destroyed while the
// routine waits between frames.
hx::Routine BallContainerBase::SwitchRoutine(hx::Ref<BallContainerBase> from,
                                             hx::Ref<BallContainerBase> dest,
                                             std::function<void(Ball*)> callback) {
    // Chosen once at the start: a win during the move does not shorten it.
    const float duration =
        EventManager::GameStatus() == EStatus::Win ? kSwitchSecondsOnWin : kSwitchSeconds;
    float elapsed = 0;
    while (elapsed < duration) {
        // The ball went back to its pool or a container went away: nothing arrives.
        if (!switchBall_ || !switchBall_->gameObject().activeSelf() || !from || !dest) {
            switching_ = false;
            activeSwitch = {};
            switchBall_ = nullptr;
            co_return;
        }
        // Re-read every frame: the containers move with the camera.
        hx::Vec3 p0 = from->BallPosition();
        hx::Vec3 p2 = dest->BallPosition();
        // The control point of a quadratic curve, halfway across and kSwitchHeight above the
        // start. From (0, 0) to (4, 0) it is (2, 2), and at t = 0.5 the ball is at (2, 1), so the
        // arc rises half of kSwitchHeight on level ground.
        hx::Vec3 c{p0.x + (p2.x - p0.x) * 0.5f, p0.y + kSwitchHeight, p0.z};
        float t = hx::Mathf::Clamp01(elapsed / duration);
        switchBall_->transform().SetPosition(
            hx::Vec3::Lerp(hx::Vec3::Lerp(p0, c, t), hx::Vec3::Lerp(c, p2, t), t));
        elapsed += hx::Time::deltaTime();
        co_await hx::EndOfFrame();
    }
    Ball* ball = switchBall_.Get();
    // The move is closed before the callback runs, so the callback may start a new one on this
    // container.
    switching_ = false;
    activeSwitch = {};
    switchBall_ = nullptr;
    if (!ball || !dest) co_return;
    ball->transform().SetParent(dest->BallParent(), true);
    // The loop ends without drawing t = 1, so the ball is put exactly on its goal here.
    ball->transform().SetPosition(dest->BallPosition());
    if (callback) callback(ball);
}

Ball* BallContainerBase::SpawnBall(const std::string& templateName) {
    // Pools of the field's templates are made on first use; an unknown name is reported.
    const bool known = PoolObject::pools().count(templateName) ||
                       !hx::Engine::Current().templates().Has(templateName);
    // GetPool is used for a template that exists but has no pool yet. A name with neither pool nor
    // template also counts as known and goes to GetObject.
    hx::GameObject* go =
        known ? PoolObject::GetObject(templateName) : PoolObject::GetPool(templateName);
    if (!go) return nullptr;
    Ball* ball = go->GetComponent<Ball>();
    if (!ball) {
        hx::Log::Error("Template " + templateName + " holds no ball");
        // The object was already taken from its pool and has to go back, or it would stay in the
        // scene.
        PoolObject::Return(go);
        return nullptr;
    }
    ball->transform().SetPosition(BallPosition());
    // A pooled ball may have served in the field. Clearing Root also keeps it out of RootBalls,
    // and a flying ball lands only against a ball that is Pinned.
    ball->ClearFlag(EBallFlags::Root);
    ball->ClearFlag(EBallFlags::Pinned);
    ball->transform().SetParent(BallParent(), true);
    if (int layer = hx::Layers::NameToLayer("LaunchedBubble"); layer >= 0) go->SetLayer(layer);
    if (auto* sr = ball->GetComponentInChildren<hx::SpriteRenderer>(true)) {
        sr->SetSortingOrder(0);
        sr->SetSortingLayerID(0);
    }
    ball->colliderHandler().SetKinematic(*ball, false);
    return ball;
}

void BallContainerBase::Spawn(const std::string& templateName) {
    // A failed spawn stores null, which leaves the container empty and open for another try.
    SetBallCharged(SpawnBall(templateName));
    Ball* ball = BallCharged();
    if (!ball) return;
    for (auto* r : ball->GetComponentsInChildren<hx::SpriteRenderer>(true)) r->SetSortingLayerID(0);
    for (auto* r : ball->GetComponentsInChildren<hx::ParticleSystem>(true)) r->SetSortingLayerID(0);
}

hx::Vec3 BallContainerBase::BallPosition() const {
    return worldPoint ? worldPoint() : transform().position();
}

hx::Transform* BallContainerBase::BallParent() {
    return worldPoint ? nullptr : &transform();
}

int BallContainerBase::GetColor() const {
    // A dynamic_cast of null gives null, so an empty container needs no test of its own.
    auto* colorBall = dynamic_cast<ColorBall*>(BallCharged());
    return colorBall ? colorBall->GetColor(nullptr) : -1;
}

void BallContainerBase::ChangeColor() {
    Ball* old = BallCharged();
    // The BallLaunch component marks a ball in flight, which must keep its colour until it lands.
    if (!old || old->GetComponent<BallLaunch>()) return;
    // A ball on its way to another container is replaced on the way.
    const bool carried = switching_ && switchBall_.Get() == old;
    // Read before the old ball goes back to its pool; a carried replacement is put here so that it
    // does not jump.
    hx::Vec3 at = old->transform().position();
    old->DisableAndReturnToPool();
    int color = ColorManager::instance().GenerateColor();
    Ball* ball = SpawnBall("Ball " + std::to_string(color));
    SetBallCharged(ball);
    if (carried) {
        // The running routine then carries the new ball and passes it to the callback. If the
        // spawn failed this is null, and the routine ends by itself on its next pass.
        switchBall_ = ball;
        if (ball) ball->transform().SetPosition(at);
    }
}

}  // namespace hexpop

/*
 * Passes collected items to the target controllers and sums up their state. Start subscribes one
 * handler to the four counted events and installs the shared isTarget test; OnDisable undoes both,
 * with subscribed_ keeping the two in step. Controllers come in through AddController, and their
 * order decides which one a search by name finds.
 */
#include "game/play/TargetManager.h"

#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/MovesTimeManager.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
constexpr EGameEvent kCountedEvents[] = {EGameEvent::ItemDestroyed, EGameEvent::Uncover,
                                         EGameEvent::Fall, EGameEvent::StarActivated};
}

void TargetManager::AddController(std::shared_ptr<TargetObjectController> controller) {
    _targetObjectControllers.push_back(std::move(controller));
}

void TargetManager::OnCount(BallCollectEventArgs args) {
    // The copy shares ownership, so a controller that is dropped from the list while an item is
    // counted stays alive until the loop ends.
    for (auto& c : std::vector(_targetObjectControllers))
        if (c) c->OnCount(args);
}

bool TargetManager::IsTarget(Targetable* targetable) const {
    for (auto& c : _targetObjectControllers)
        if (c && c->IsTarget(targetable)) return true;
    return false;
}

bool TargetManager::IsTargetsDone() const {
    // With no controllers the loop finds nothing open, and the targets read as done.
    for (auto& c : _targetObjectControllers)
        if (c && !c->IsDone()) return false;
    // A stars-only level goes on while moves remain and balls are left to score with.
    if (_targetObjectControllers.size() == 1) {
        const auto& only = _targetObjectControllers.front();
        const auto& kind = only ? only->model.target : nullptr;
        if (kind && kind->name == kStarsTarget) {
            auto* moves = MovesTimeManager::instance();
            LevelGridManager* grid = LevelGridManager::Current();
            // With the stars reached, 3 moves left and a ball in the grid this is still false; it
            // turns true when the moves reach 0 or the grid is empty.
            if (moves && moves->moves > 0 && grid && grid->AnyBallExists()) return false;
        }
    }
    return true;
}

int TargetManager::GetTargetCount(const std::string& name) const {
    TargetObjectController* c = GetController(name);
    // A 0 can mean a finished target as well as an unknown name.
    return c ? c->model.count : 0;
}

TargetObjectController* TargetManager::GetController(const std::string& kindName) const {
    // The pointer is borrowed: it stays valid while the controller is owned by the list or another
    // holder.
    for (auto& c : _targetObjectControllers)
        if (c && c->model.target && c->model.target->name == kindName) return c.get();
    return nullptr;
}

void TargetManager::Start() {
    if (subscribed_) return;
    for (EGameEvent id : kCountedEvents)
        EventManager::GetEvent<BallCollectEventArgs>(id).Subscribe(this, &TargetManager::OnCount);
    // A destroyed attachable that a target counts stays with the target instead of its pool.
    hx::Ref<TargetManager> self(this);
    // One function serves the whole game, so it holds a checked handle and answers false once this
    // manager is gone.
    TargetCounting::Get().isTarget = [self](Targetable* t) { return self && self->IsTarget(t); };
    subscribed_ = true;
}

void TargetManager::OnDisable() {
    if (!subscribed_) return;
    for (EGameEvent id : kCountedEvents)
        EventManager::GetEvent<BallCollectEventArgs>(id).Unsubscribe(this, &TargetManager::OnCount);
    TargetCounting::Get().isTarget = nullptr;
    subscribed_ = false;
}

}  // namespace hexpop

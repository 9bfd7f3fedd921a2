/*
 * Marks the held ball as Root when a level loads and puts pooled links on its neighbours, then
 * repeats the spreading whenever the held ball is touched. The holder listens to one ball at a
 * time and goes when that ball is destroyed, taking its remaining links with it. HolderPart reuses
 * the listening code but not the anchoring.
 */
#include "game/items/attachables/Holder.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/items/attachables/HolderPart.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/LevelUtils.h"
#include "game/shooting/PoolObject.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
CallbackKey Key(const Holder* holder, int tag) {
    return CallbackKey::OfOwner(holder, tag);
}
}  // namespace

void Holder::OnEnabled() {
    Attachable::OnEnabled();
    // The flag keeps repeated enabling from subscribing twice. The handler captures a bare this,
    // so OnDisabled has to remove it before the object goes.
    if (levelListening_) return;
    EventManager::Get<EGameEvent::LevelLoaded>().Subscribe(
        Key(this, 1), [this](const Level* level) { OnLoadedLevel(level); });
    levelListening_ = true;
}

void Holder::OnDisabled() {
    if (levelListening_) {
        EventManager::Get<EGameEvent::LevelLoaded>().Unsubscribe(Key(this, 1));
        levelListening_ = false;
    }
    StopListening();
}

void Holder::ListenTo(Ball* b, bool touches) {
    // Dropping the former ball first means that an old ball's destruction can't remove a holder
    // that has moved on.
    StopListening();
    if (!b) return;
    listened_ = b;
    hx::Ref<Holder> self(this);
    b->OnDestroyHandlers.Subscribe(Key(this, 2), [self](const BallDestructionOptions& o) {
        if (self) self->OnBallDestroy(o);
    });
    if (touches)
        b->OnTouch.Subscribe(Key(this, 3), [self](Ball* ball) {
            if (self) self->OnTouched(ball);
        });
}

void Holder::StopListening() {
    if (Ball* b = listened_.Get()) {
        b->OnDestroyHandlers.Unsubscribe(Key(this, 2));
        b->OnTouch.Unsubscribe(Key(this, 3));
    }
    listened_.Reset();
}

void Holder::OnLoadedLevel(const Level* /*level*/) {
    Ball* b = ball();
    if (!b) return;
    b->AddFlag(EBallFlags::Root);
    ListenTo(b, true);
    SpreadHolding();
}

void Holder::SpreadHolding() {
    Ball* held = ball();
    LevelGridManager* grid = LevelGridManager::Current();
    if (!held || !grid) return;
    // Balls found on a Holder get no link, and each ball linked below joins the set, so one pass
    // never links a ball twice.
    std::unordered_set<const Ball*> holding;
    for (Holder* h : hx::FindObjectsOfType<Holder>())
        if (Ball* b = h->ball()) holding.insert(b);
    const Ball::Neighbours around = LevelUtils::GetNeighboursInit(grid->balls, *held);
    const hx::Vec3 centre = held->transform().position();
    for (auto& ref : around) {
        Ball* n = ref.Get();
        if (!n || holding.count(n)) continue;
        hx::GameObject* go = PoolObject::GetPool(kPartPool);
        auto* part = go ? go->GetComponent<HolderPart>() : nullptr;
        if (!part) {
            // A pooled object without a HolderPart goes back to the pool, and that neighbour stays
            // without a link.
            if (go) PoolObject::Return(go);
            continue;
        }
        const hx::Vec3 at = LevelUtils::PosToWorld(n->position);
        hx::Vec3 d = centre - at;
        d.z = 0;
        const float length = d.Magnitude();
        // Two balls at the same point give a zero direction instead of a division by zero.
        d = length > 1e-5f ? d / length : hx::Vec3{};
        // Up towards the holder, turned a quarter, and set in towards it.
        const float up = std::atan2(-d.x, d.y) * hx::kRad2Deg;
        part->transform().SetPosition(at + d * kPartInset);
        // With the holder straight to the right, d is (1, 0), up is -90 and the rotation 0; with
        // it straight above, up is 0 and the rotation 90.
        part->transform().SetRotation(up + 90);
        holdingParts.emplace_back(part);
        part->Hold(*n, *this);
        holding.insert(n);
    }
}

void Holder::OnTouched(Ball* /*ball*/) {
    SpreadHolding();
}

bool Holder::DestroyItem(const BallDestructionOptions& options) {
    StopListening();
    if (Ball* b = ball()) b->ClearFlag(EBallFlags::Root);
    // Works on a copy, because each part's DestroyItem erases entries from its owner's
    // holdingParts, which would invalidate a loop over that vector.
    const auto parts = holdingParts;
    holdingParts.clear();
    for (auto& ref : parts)
        if (HolderPart* part = ref.Get(); part && part->holder.Get() == this)
            part->DestroyItem(options);
    return Attachable::DestroyItem(options);
}

}  // namespace hexpop

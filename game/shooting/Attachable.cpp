/*
 * Finds an attached item its ball and sound player when it is enabled, and takes it out of play
 * when it is destroyed. The handlers and the ItemDestroyed event run before the pool return, so
 * listeners get the item while it is still out of the pool.
 */
#include "game/shooting/Attachable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/PoolObject.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"

namespace hexpop {

Attachable::Attachable() = default;
Attachable::~Attachable() = default;

TargetCounting& TargetCounting::Get() {
    return hx::Service<TargetCounting>();
}

void Attachable::OnEnabled() {
    if (!ball()) SetBall(GetComponentInParent<Ball>());
    // Made once and kept, so later uses from the pool share the same sound player.
    if (!ballSoundable) ballSoundable = std::make_unique<BallSound>();
}

void Attachable::SetPosition(hx::Vec3 position) {
    transform().SetPosition(position);
}

bool Attachable::DestroyItem(const BallDestructionOptions& options) {
    if (!options.NoFX && !fxTemplate.empty())
        if (hx::GameObject* fx = PoolObject::GetPool(fxTemplate))
            fx->transform().SetPosition(transform().position());
    if (!options.NoSound && ballSoundable)
        ballSoundable->PlayExplosionSound(audioProperties.destroySound);
    OnDestroyHandlers.Invoke(options);
    RestoreParent();
    EventManager::Get<EGameEvent::ItemDestroyed>().Invoke(
        BallCollectEventArgs{this, options.DestroyedBy.Get()});
    auto& isTarget = TargetCounting::Get().isTarget;
    // An unset isTarget counts as "no target", and the item goes back to its pool.
    if (!(isTarget && isTarget(this))) PoolObject::Return(&gameObject());
    return true;
}

}  // namespace hexpop

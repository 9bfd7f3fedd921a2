/*
 * When the particles stop, the callback deactivates the game object, which leads to OnDisable and
 * the return to the pool.
 */
#include "game/shooting/AutoReturnToPool.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

void AutoReturnToPool::OnEnable() {
    hx::ParticleSystem* ps = GetComponent<hx::ParticleSystem>();
    // A looping system gets no callback.
    if (!ps || ps->looping) return;
    hx::Ref<hx::GameObject> go = &gameObject();
    ps->onStopped = [go] {
        if (go) go->SetActive(false);
    };
}

void AutoReturnToPool::OnDisable() {
    PoolObject::Return(&gameObject());
}

}  // namespace hexpop

/*
 * Keeps a capped list of pooled creatures. One method takes an object from the pool, hangs it
 * under the camera and starts it; the other picks a listed creature at random and tells it to
 * leave. Both first drop references that have gone null, so the size compared with the cap counts
 * live creatures.
 */
#include "game/shooting/BouncingManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/shooting/Bouncing.h"
#include "game/shooting/PoolObject.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

int BouncingManager::MaxCount() const {
    auto settings = hx::Engine::Current().records().Load<GameplaySettings>(GameplaySettings::kPath);
    return settings ? settings->bouncingCount : 4;
}

void BouncingManager::AddBouncing() {
    // Creatures that went away some other way (a scene change) no longer count.
    std::erase_if(bouncings, [](const hx::Ref<Bouncing>& b) { return !b; });
    if (static_cast<int>(bouncings.size()) >= MaxCount()) return;
    hx::GameObject* go = PoolObject::GetPool(Bouncing::kPoolName);
    Bouncing* b = go ? go->GetComponent<Bouncing>() : nullptr;
    // An object without the component goes straight back to the pool; otherwise it would stay
    // active with nothing tracking it.
    if (!b) {
        if (go) PoolObject::Return(go);
        return;
    }
    bouncings.push_back(b);
    hx::Transform* cam = cameraTransform ? cameraTransform() : nullptr;
    if (!cam)
        if (hx::Camera* c = hx::Camera::main()) cam = &c->transform();
    hx::Random& rnd = hx::Engine::Current().random();
    // The integer range excludes its upper end, so this draws 0 or 1 and picks the left or the
    // right side.
    float x = rnd.Range(0, 2) == 0 ? -10.0f : 10.0f;
    float y = rnd.Range(-6.0f, -3.0f);
    if (cam) go->transform().SetParent(cam, false);
    go->transform().SetLocalPosition({x, y, 0});
    b->Begin();
}

void BouncingManager::RemoveBouncing() {
    std::erase_if(bouncings, [](const hx::Ref<Bouncing>& b) { return !b; });
    if (bouncings.empty()) return;
    int i = hx::Engine::Current().random().Range(0, static_cast<int>(bouncings.size()));
    Bouncing* b = bouncings[static_cast<size_t>(i)].Get();
    // The pointer is read first because erase shifts the elements, and the place is free before
    // Remove runs.
    bouncings.erase(bouncings.begin() + i);
    b->Remove();
}

}  // namespace hexpop

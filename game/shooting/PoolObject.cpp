/*
 * Keeps idle game objects for reuse, with one queue per template name. The static functions find a
 * pool through the shared registry, Get takes an object from its queue or creates one, and Return
 * deactivates the object and queues it again. The object's name links the two directions, because
 * Return looks up the pool by it.
 */
#include "game/shooting/PoolObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "game/shooting/Targetable.h"

namespace hexpop {

std::map<std::string, hx::Ref<PoolObject>>& PoolObject::pools() {
    return hx::Service<PoolRegistry>().pools;
}

void PoolObject::SetTemplate(const std::string& name) {
    templateName = name;
    // Registering a name a second time replaces the earlier pool in the registry.
    pools()[name] = this;
}

hx::GameObject* PoolObject::Create() {
    hx::GameObject* go = hx::Engine::Current().templates().Instantiate(templateName, &transform());
    if (!go) return nullptr;
    // Return finds the pool by this name, so an object renamed while in use would not get back to
    // its queue.
    go->name = templateName;
    if (auto* t = go->GetComponent<Targetable>()) t->parent = &transform();
    return go;
}

hx::GameObject* PoolObject::Get() {
    hx::GameObject* go = nullptr;
    // References that have become empty are skipped and dropped from the queue.
    while (!pool.empty() && !go) {
        go = pool.front().Get();
        pool.pop_front();
    }
    // An object returned twice is queued twice; one that is in use again is passed over, and
    // when nothing idle is left a new one is made rather than handing out a busy object.
    while (go && go->activeSelf()) {
        // Clearing go lets the inner loop run again. With A queued twice, the first Get activates
        // A; the next pops A, sees it active and moves on to the following entry.
        go = nullptr;
        while (!pool.empty() && !go) {
            go = pool.front().Get();
            pool.pop_front();
        }
    }
    if (!go) go = Create();
    if (!go) return nullptr;
    go->SetActive(true);
    return go;
}

void PoolObject::Return(hx::GameObject* item) {
    if (!item) return;
    // Deactivation must happen even without a matching pool, and it is what marks the object as
    // idle for Get.
    item->SetActive(false);
    auto& all = pools();
    auto it = all.find(item->name);
    if (it != all.end() && it->second) it->second->pool.push_back(item);
}

// Returns an object taken from the pool, not the pool itself. A new pool is registered before its
// first Get, so the next call with this name finds it.
hx::GameObject* PoolObject::GetPool(const std::string& templateName) {
    auto& all = pools();
    if (auto it = all.find(templateName); it != all.end() && it->second) return it->second->Get();
    hx::GameObject* holder = hx::GameObject::Create(templateName);
    if (hx::GameObject* root = hx::GameObject::Find("Pools"))
        holder->transform().SetParent(&root->transform(), false);
    auto* p = holder->AddComponent<PoolObject>();
    p->SetTemplate(templateName);
    return p->Get();
}

hx::GameObject* PoolObject::GetObject(const std::string& name) {
    auto& all = pools();
    if (auto it = all.find(name); it != all.end() && it->second) return it->second->Get();
    hx::Log::Error("Pool with name " + name + " not found");
    return nullptr;
}

void PoolObject::Configure(const hx::RecordReader& values) {
    values.Field("template", templateName);
}

void PoolObject::Awake() {
    // A pool with a configured template registers itself here; GetPool instead calls SetTemplate
    // itself.
    if (!templateName.empty()) SetTemplate(templateName);
}

void PoolObject::OnDestroy() {
    // A pool goes only when its scene does: forget every pool of it.
    if (auto* r = hx::FindService<PoolRegistry>()) r->pools.clear();
}

}  // namespace hexpop

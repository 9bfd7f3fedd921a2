/*
 * Switches scenes, either at once through LoadScene or in two steps, where LoadSceneAsync notes
 * the request and ProcessPendingLoad carries it out. Both end in Switch, which destroys the active
 * scene before the new builder runs. A name must be registered before it can be loaded.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hx {

void SceneManager::Register(std::string name, Builder build) {
    builders_[std::move(name)] = std::move(build);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        // Marked as finished so that code waiting for isDone doesn't wait forever.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    if (pending_) pending_->isDone = true;  // a newer load replaces an older one
    pending_ = op;
    pendingName_ = name;
    op->progress = 0.9f;
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    return Switch(name);
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) return;
    // Taken out of pending_ before the switch, so a load requested by the builder or a callback is
    // kept for the next call.
    auto op = std::move(pending_);
    pending_.reset();
    Switch(pendingName_);
    op->progress = 1;
    op->isDone = true;
    for (auto& cb : op->completed) Engine::Guard("scene load callback", cb);
}

bool SceneManager::Switch(const std::string& name) {
    Engine& engine = Engine::Current();
    if (active_.IsValid()) engine.DestroyScene(active_.handle);
    // Set before the builder runs, because objects created there take their scene from the active
    // handle. Handles count up from 1, which keeps them apart from kDontDestroyOnLoad.
    active_ = Scene{nextHandle_++, name};
    Engine::Guard("scene builder", builders_[name]);
    return true;
}

}  // namespace hx

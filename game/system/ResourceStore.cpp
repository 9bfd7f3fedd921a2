/*
 * Hands out one shared object per resource, created on first request, so that its holders see the
 * same amount and the same change event. Each new object passes through Loaded, which reads the
 * stored amount at once and schedules a second read.
 */
#include "game/system/ResourceStore.h"

#include "engine/core/Engine.h"
#include "engine/time/Routine.h"

namespace hexpop {

namespace {
// Takes the pointer by value, so the resource stays alive through the wait.
hx::Routine ReloadLater(std::shared_ptr<ResourceObject> resource) {
    co_await hx::WaitForSecondsRealtime(1.0f);
    resource->LoadPrefs();
}
}  // namespace

ResourceStore& ResourceStore::Get() {
    return hx::Service<ResourceStore>();
}

void ResourceStore::Loaded(const std::shared_ptr<ResourceObject>& resource) {
    resource->LoadPrefs();
    hx::Engine::Current().routines().Start(nullptr, ReloadLater(resource));
}

std::shared_ptr<Coins> ResourceStore::Coins() {
    if (!coins_) {
        coins_ = std::make_shared<hexpop::Coins>();
        Loaded(coins_);
    }
    return coins_;
}

std::shared_ptr<Life> ResourceStore::Life() {
    if (!life_) {
        life_ = std::make_shared<hexpop::Life>();
        Loaded(life_);
    }
    return life_;
}

std::shared_ptr<BoostResource> ResourceStore::Boost(const std::string& recordName) {
    auto& slot = boosts_[recordName];
    if (!slot) {
        slot = std::make_shared<BoostResource>(recordName);
        Loaded(slot);
    }
    return slot;
}

void ResourceStore::SetBoost(std::shared_ptr<BoostResource> boost) {
    // An object handed out earlier under this name is not updated: its holders keep the old one.
    auto& slot = boosts_[boost->name];
    slot = std::move(boost);
    Loaded(slot);
}

std::shared_ptr<ResourceObject> ResourceStore::Find(const std::string& name) {
    if (name == "Coins") return Coins();
    if (name == "Life") return Life();
    // Any other name counts as a boost, so a misspelled one creates a new record instead of giving
    // null.
    return Boost(name);
}

}  // namespace hexpop

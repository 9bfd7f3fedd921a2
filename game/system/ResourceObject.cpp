/*
 * Keeps a counted amount in memory and in the preferences together: a change is stored first and
 * announced last, so subscribers find both already updated.
 */
#include "game/system/ResourceObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace hexpop {

void ResourceObject::LoadPrefs() {
    auto& prefs = hx::Engine::Current().prefs();
    const std::string key = ResourceName();
    // A default taken here stays in memory; the key is first written by a later Add, Set or
    // Consume. Loading does not notify subscribers.
    Resource = prefs.HasKey(key) ? prefs.GetInt(key, 0) : DefaultValue();
}

void ResourceObject::Store() {
    hx::Engine::Current().prefs().SetInt(ResourceName(), Resource);
}

void ResourceObject::Flush() {
    if (!hx::Engine::Current().prefs().Save()) hx::Log::Error("Preferences could not be saved");
}

void ResourceObject::Add(int amount) {
    Resource += amount;
    Store();
    OnResourceChanged();
}

void ResourceObject::Set(int amount) {
    Resource = amount;
    Store();
    Flush();
    OnResourceChanged();
}

bool ResourceObject::Consume(int amount) {
    if (Resource < amount) return false;
    Resource -= amount;
    Store();
    Flush();
    OnResourceChanged();
    return true;
}

}  // namespace hexpop

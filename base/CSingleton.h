#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace hexpop {

// A plain singleton created on first access. It lives in the engine's service store, so a
// fresh engine (a test, a simulation) starts without one.
template <class T>
class CSingleton {
public:
    static T& Instance() {
        auto& services = hx::Engine::Current().services();
        if (T* t = services.Get<T>()) return *t;
        return *services.Set(std::make_shared<T>());
    }
    static bool Exists() {
        auto* engine = hx::Engine::CurrentOrNull();
        return engine && engine->services().Get<T>() != nullptr;
    }
    static void ResetInstance() { hx::Engine::Current().services().Reset<T>(); }
};

}  // namespace hexpop

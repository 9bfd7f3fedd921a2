#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Records.h"

namespace hexpop {

// Base of settings records with one shared instance, loaded on first use from T::kPath.
template <class T>
class SingletonScriptableSettings {
public:
    static std::shared_ptr<const T> instance() {
        Slot& slot = hx::Service<Slot>();
        if (!slot.value) slot.value = hx::Engine::Current().records().Load<T>(T::kPath);
        return slot.value;
    }

private:
    struct Slot {
        std::shared_ptr<const T> value;
    };
};

}  // namespace hexpop

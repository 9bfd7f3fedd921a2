#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hexpop {

// Base of scene components that exist once. The stored instance lives in the engine's
// services; when none is stored (or it was destroyed) the loaded scenes are searched.
// Subclasses that override Awake call SingletonBehaviour<T>::Awake() first and stop when
// IsDuplicate() is true.
template <class T>
class SingletonBehaviour : public hx::Component {
public:
    static T* instance() {
        auto* engine = hx::Engine::CurrentOrNull();
        if (!engine) return nullptr;
        Slot& slot = hx::Service<Slot>();
        if (!slot.stored) slot.stored = engine->FindObjectOfType<T>();
        return slot.stored.Get();
    }
    // The stored instance without searching the scenes.
    static T* storedInstance() {
        Slot* slot = hx::FindService<Slot>();
        return slot ? slot->stored.Get() : nullptr;
    }

    void Awake() override {
        Slot& slot = hx::Service<Slot>();
        T* self = static_cast<T*>(this);
        if (slot.stored && slot.stored.Get() != self) {
            duplicate_ = true;
            hx::GameObject::Destroy(&gameObject());
            return;
        }
        slot.stored = self;
    }

    bool IsDuplicate() const { return duplicate_; }

private:
    struct Slot {
        hx::Ref<T> stored;
    };
    bool duplicate_ = false;
};

}  // namespace hexpop

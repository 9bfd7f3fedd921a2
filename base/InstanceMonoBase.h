#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hexpop {

// Base of the persistent singleton components of the network and payment layer. The first
// one created becomes Instance and survives scene loads; a later one destroys its object.
// Instance is held in the engine's service store as a checked handle, so it reads as empty
// once its object is gone and never outlives the engine.
template <class T>
class InstanceMonoBase : public hx::Component {
public:
    static T* Instance() {
        auto* engine = hx::Engine::CurrentOrNull();
        if (!engine) return nullptr;
        auto* slot = engine->services().Get<Slot>();
        return slot ? slot->instance.Get() : nullptr;
    }

    void Awake() final {
        T* current = Instance();
        if (current && current != static_cast<T*>(this)) {
            duplicate_ = true;
            hx::GameObject::Destroy(&gameObject());
            return;
        }
        auto slot = std::make_shared<Slot>();
        slot->instance = static_cast<T*>(this);
        hx::Engine::Current().services().Set(slot);
        if (!gameObject().transform().parent()) hx::GameObject::DontDestroyOnLoad(&gameObject());
        OnInstanceInit();
    }

    virtual void OnInstanceInit() {}
    bool isDuplicate() const { return duplicate_; }

private:
    struct Slot {
        hx::Ref<T> instance;
    };
    bool duplicate_ = false;
};

}  // namespace hexpop

#pragma once

#include "base/SingletonBehaviour.h"
#include "engine/core/GameObject.h"

namespace hexpop {

// Base of the persistent singleton components of the network and payment layer: a
// SingletonBehaviour that is never searched for. The first one created becomes Instance and,
// when it is a root object, survives scene loads; a later one destroys its object. Instance
// reads as empty once its object is gone.
template <class T>
class InstanceMonoBase : public SingletonBehaviour<T> {
public:
    static T* Instance() { return SingletonBehaviour<T>::storedInstance(); }

    void Awake() final {
        SingletonBehaviour<T>::Awake();
        if (this->IsDuplicate()) return;
        if (!this->gameObject().transform().parent())
            hx::GameObject::DontDestroyOnLoad(&this->gameObject());
        OnInstanceInit();
    }

    virtual void OnInstanceInit() {}
    bool isDuplicate() const { return this->IsDuplicate(); }
};

}  // namespace hexpop

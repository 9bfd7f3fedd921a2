#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace hx {

class Engine;

// A node of a scene: a name, a layer, a tag, an active flag, a transform and components.
// Created through Create or a template; removed through Destroy at the end of the frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    // A new, active object in the active scene (or under parent).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform subclass (UI objects use a rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
    // The first active object by name, or by a path from a root ("No_Main/Info/Amount").
    static GameObject* Find(std::string_view path);
    static void Destroy(Object* object);
    // A delay of zero or less behaves like the overload without one.
    static void Destroy(Object* object, float delaySeconds);
    // Moves the whole tree containing the object, from its root down, to the persistent scene
    // handle.
    static void DontDestroyOnLoad(GameObject* object);

    Transform& transform() const { return *transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // The object's own switch. activeInHierarchy also needs active ancestors, so a node switched
    // on under an inactive parent reports true here and false there.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int sceneHandle() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Subsystems that keep state per object (the physics, for colliders and bodies) watch
    // it: a watched object's moves and layer changes go into the engine's change journal,
    // so the subsystem looks at what changed instead of at everything.
    void Watch() { ++watchers_; }
    void Unwatch() {
        if (watchers_ > 0) --watchers_;
    }
    bool watched() const { return watchers_ > 0; }

    // Adds an already built component, listed in the frame phases given (AddComponent passes
    // the ones its type overrides).
    Component* AddExisting(std::unique_ptr<Component> component, PhaseMask phases);

private:
    friend class Engine;
    friend class Transform;
    friend class Templates;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateImpl(std::string name, std::unique_ptr<Transform> t,
                                  Transform* parent);

    void OnParentChanged();
    void RefreshActive();
    void SetSceneRecursive(int scene);
    // While under construction (templates), components are added without Awake/OnEnable.
    void FinishConstruction();
    bool IsParentChainActive() const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    int scene_ = -1;
    size_t objectSlot_ = 0;  // index in the engine's object list
    int watchers_ = 0;
    uint32_t journalSlot_[2] = {0, 0};  // 1 + index in the engine's change journals, 0: none
    bool activeSelf_ = true;
    // Cached result of RefreshActive; starting at false makes the first activation count as a
    // change.
    bool activeInHierarchy_ = false;
    // While set, RefreshActive computes inactive whatever activeSelf_ says, which holds back
    // activation callbacks.
    bool constructing_ = false;
};

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    return static_cast<T*>(
        AddExisting(std::make_unique<T>(std::forward<Args>(args)...), PhasesOverriddenBy<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    // dynamic_cast lets T be a base class or an interface; the first match in list order wins.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive node ends the search for its whole branch, since its descendants are inactive
    // too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    // Own matches come first, then each child's subtree in child order, so the result is
    // depth-first.
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children()) {
        auto sub = c->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, so its own component wins over an ancestor's; inactive ancestors are
    // searched too.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace hx

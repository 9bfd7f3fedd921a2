/*
 * Builds scene nodes, hands their ownership to the engine and keeps the cached activeInHierarchy_
 * flag in step with a node's ancestors. Creation, SetActive and a change of parent end in
 * RefreshActive, which recomputes the flag and, if it differs, tells the components first and the
 * children afterwards. Destruction is only requested from the engine here.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hx {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
    // Taken before the move into components_ empties t; the pointed-to transform stays at the same
    // address.
    transform_ = t.get();
    t->gameObject_ = this;
    t->awoken_ = true;
    t->started_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateImpl(std::string name, std::unique_ptr<Transform> t,
                                   Transform* parent) {
    Engine& engine = Engine::Current();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(t)));
    GameObject* raw = go.get();
    raw->scene_ = parent ? parent->gameObject().scene_ : engine.scenes().GetActiveScene().handle;
    engine.RegisterObject(std::move(go));
    if (parent) raw->transform_->SetParent(parent, false);
    // The flag starts false, so this call switches a new object on. It runs after the parent is
    // set so that an inactive parent keeps it off.
    raw->RefreshActive();
    return raw;
}

GameObject* GameObject::Find(std::string_view path) {
    // "A/B/C" splits into "A" and "B/C". A bare name leaves rest empty and matches at any depth,
    // while a path has to start at a root.
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest =
        first.size() == path.size() ? std::string_view{} : path.substr(first.size() + 1);
    for (auto& o : Engine::Current().objects()) {
        if (!o || o->IsPendingDestroy() || !o->activeInHierarchy()) continue;
        if (rest.empty()) {
            if (o->name == first) return o.get();
        } else if (!o->transform_->parent() && o->name == first) {
            if (Transform* t = o->transform_->Find(rest); t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
    }
    return nullptr;
}

void GameObject::Destroy(Object* object) {
    if (!object) return;
    Engine::Current().RequestDestroy(object);
}

void GameObject::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) {
        Destroy(object);
    } else {
        Engine::Current().RequestDestroyLater(object, delaySeconds);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, since OnParentChanged keeps children in their parent's scene.
    Transform* root = object->transform_->root();
    root->gameObject().SetSceneRecursive(SceneManager::kDontDestroyOnLoad);
}

void GameObject::SetSceneRecursive(int scene) {
    scene_ = scene;
    for (Transform* c : transform_->children()) c->gameObject().SetSceneRecursive(scene);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (watchers_ > 0) Engine::Current().JournalChange(*this, EObjectChange::Layer);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

// Reads the parent's cached flag instead of walking up, so a parent has to be refreshed before its
// children.
bool GameObject::IsParentChainActive() const {
    Transform* p = transform_->parent();
    return !p || p->gameObject().activeInHierarchy_;
}

void GameObject::RefreshActive() {
    bool now = activeSelf_ && !constructing_ && IsParentChainActive();
    if (now == activeInHierarchy_) return;
    // Set before the callbacks run, so that they see the new state and a nested toggle shows up as
    // a mismatch below.
    activeInHierarchy_ = now;
    // Copy: callbacks may add components or children.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (Component* comp = c.Get()) {
            if (activeInHierarchy_ != now) break;  // a callback toggled us again
            comp->DeliverActive(now);
        }
    }
    if (activeInHierarchy_ != now) return;
    // Handles again, because refreshing one child may destroy or move another.
    std::vector<Ref<Transform>> kids(transform_->children().begin(), transform_->children().end());
    for (auto& k : kids)
        if (Transform* t = k.Get()) t->gameObject().RefreshActive();
}

void GameObject::OnParentChanged() {
    Transform* p = transform_->parent();
    if (p && p->gameObject().scene_ != scene_) SetSceneRecursive(p->gameObject().scene_);
    RefreshActive();
}

void GameObject::FinishConstruction() {
    // Only clears the flags; nothing is activated until RefreshActive runs.
    constructing_ = false;
    for (Transform* c : transform_->children()) c->gameObject().FinishConstruction();
}

Component* GameObject::AddExisting(std::unique_ptr<Component> component, PhaseMask phases) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().RegisterComponent(raw, phases);
    // On an inactive object, delivery waits until RefreshActive turns it on.
    if (activeInHierarchy_) raw->DeliverActive(true);
    return raw;
}

}  // namespace hx

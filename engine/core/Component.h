#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace hx {

class GameObject;
class Transform;
class Collider2D;
class RecordReader;
struct Collision2D;

// Behaviour attached to a game object. The engine calls, in this order: Awake (once, when
// the object is first active), OnEnable, Start (once, at the start of the first frame after
// enabling), then FixedUpdate / Update / LateUpdate each frame, OnDisable, and OnDestroy at
// the end of the frame in which Destroy was asked for.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines run only while the component is enabled on an active object; disabling or
    // destroying it stops them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Calls action after delay seconds of game time (a routine on this component).
    RoutineHandle Invoke(std::function<void()> action, float delay);

    // Editor values from a template recipe; called before Awake.
    virtual void Configure(const RecordReader& values);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The phases this component is listed in (what its type overrides).
    PhaseMask phases() const { return phases_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Templates;
    friend class Transform;
    void DeliverActive(bool active);  // enable/disable transitions from the hierarchy

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered without a matching OnDisable
    PhaseMask phases_ = 0;
    uint64_t serial_ = 0;     // registration order: the order of every phase's list
    std::string recipeType_;  // the type name a template recipe used, for variants
};

// The phases a component type overrides, worked out from its member types: a type that does
// not override Update inherits Component::Update, whose pointer type names Component.
template <class T>
constexpr PhaseMask PhasesOverriddenBy() {
    static_assert(std::is_base_of_v<Component, T>);
    PhaseMask m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        m |= PhaseBit(EPhase::FixedUpdate);
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        m |= PhaseBit(EPhase::Update);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        m |= PhaseBit(EPhase::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        m |= PhaseBit(EPhase::ApplicationFocus);
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        m |= PhaseBit(EPhase::ApplicationPause);
    return m;
}

}  // namespace hx

// Component's template members are defined in GameObject.h.

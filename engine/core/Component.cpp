/*
 * Carries a component through its active and inactive states and ties its coroutines to the
 * current engine. SetEnabled and hierarchy changes meet in DeliverActive, which uses awoken_ and
 * live_ to keep callbacks from repeating. Coroutine calls go to the engine's scheduler with the
 * component as owner, so they need a running engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/RecordReader.h"

namespace hx {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::Configure(const RecordReader& /*values*/) {}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; DeliverActive reads it when the object becomes
    // active.
    if (gameObject_ && gameObject_->activeInHierarchy()) DeliverActive(value);
}

void Component::DeliverActive(bool active) {
    Engine& engine = Engine::Current();
    if (active) {
        if (!awoken_) {
            // Set before the call, so an Awake that throws or re-enters is not run again. Awake
            // does not depend on enabled_.
            awoken_ = true;
            Engine::Guard("Awake", [this] { Awake(); });
            // Awake may have deactivated its own object, in which case OnEnable must not follow.
            if (!gameObject_->activeInHierarchy()) return;
        }
        if (enabled_ && !live_ && !IsPendingDestroy()) {
            live_ = true;
            engine.NotifyEnabled(this);
            Engine::Guard("OnEnable", [this] { OnEnable(); });
        }
    } else if (live_) {
        live_ = false;
        Engine::Guard("OnDisable", [this] { OnDisable(); });
        // Runs after OnDisable, so routines started inside that callback are stopped too.
        engine.routines().StopAll(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

namespace {
// Takes action by value so that it lives in the coroutine frame across the wait; a reference would
// dangle once Invoke returns.
Routine InvokeAfter(std::function<void()> action, float delay) {
    co_await WaitForSeconds(delay);
    action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, float delay) {
    return StartCoroutine(InvokeAfter(std::move(action), delay));
}

}  // namespace hx

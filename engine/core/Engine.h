#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace hx {

class GameObject;
class Component;
class Object;
class Records;
class Templates;
class SceneManager;
class Input;
class Prefs;

struct EngineConfig {
    uint64_t seed = 1;
    // Headless runs use the null backends and a fixed frame time, as fast as the CPU allows.
    bool headless = true;
    float fixedFrameTime = 1.0f / 60.0f;
    std::string contentDir = "content";
    std::string dataDir;  // preferences and logs; empty: keep preferences in memory
    int screenWidth = 540;
    int screenHeight = 960;
};

// What the change journal records of a watched object (GameObject::Watch).
enum class EObjectChange : uint8_t { Moved, Layer };

// Screen size in pixels and the safe area (the whole window on desktop).
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160;
    float safeX = 0, safeY = 0, safeW = 540, safeH = 960;
};

// Engine-wide singletons of the game hang here (type-keyed), so that a fresh engine means a
// fresh game: nothing survives from one test or simulation to the next.
class ServiceStore {
public:
    ~ServiceStore() { Clear(); }
    template <class T>
    T* Get() const {
        auto it = items_.find(std::type_index(typeid(T)));
        return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T* Set(std::shared_ptr<T> value) {
        auto key = std::type_index(typeid(T));
        if (!items_.count(key)) order_.push_back(key);
        T* raw = value.get();
        items_[key] = std::move(value);
        return raw;
    }
    template <class T>
    void Reset() {
        items_.erase(std::type_index(typeid(T)));
    }
    void Clear() {
        // Newest first, like stack unwinding. A service's destructor may reach for another
        // (and so create it): each is taken out of the store before it is destroyed.
        while (!order_.empty()) {
            const std::type_index key = order_.back();
            order_.pop_back();
            auto node = items_.extract(key);
        }
        items_.clear();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
    std::vector<std::type_index> order_;
};

// One engine context: objects, scenes, clocks, routines, records, templates, input,
// preferences, random numbers and the subsystems. Game code reaches it through Current().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineConfig& config() const { return config_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    Records& records() { return *records_; }
    Templates& templates() { return *templates_; }
    SceneManager& scenes() { return *scenes_; }
    Input& input() { return *input_; }
    Prefs& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    ServiceStore& services() { return services_; }
    ScreenState& screen() { return screen_; }

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        subsystems_.push_back({std::type_index(typeid(T)), std::move(p)});
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (auto& [type, s] : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame: the phases of the frame loop, in order.
    void Tick(float unscaledDelta);
    // Tick with the configured fixed frame time.
    void Step(int frames = 1);
    void RunFor(float seconds);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True while the engine tears its world down: objects go without gameplay reactions.
    bool shuttingDown() const { return shuttingDown_; }
    // Focus and pause of the application window reach every live component.
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    // Object bookkeeping, used by GameObject and Component.
    void RegisterObject(std::unique_ptr<GameObject> object);
    // Lists a component in the given phases, after every component registered before it.
    void RegisterComponent(Component* component, PhaseMask phases);
    void NotifyEnabled(Component* component);  // queues Start for its first frame
    void UnregisterComponent(Component* component);
    // Components listed in a phase (live or not), for tests and diagnostics.
    int PhaseListSize(EPhase phase) const;
    void RequestDestroy(Object* object);
    void RequestDestroyLater(Object* object, float delaySeconds);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Tears down everything queued for destruction now (scene unloads, shutdown).
    void FlushDestroyed();
    void DestroyScene(int sceneHandle);

    uint64_t TransformStamp() const { return transformStamp_; }
    void BumpTransformStamp() { ++transformStamp_; }

    // The change journal of watched objects: each object at most once per kind of change,
    // in the order of their first change since the last take. Destroyed objects leave it.
    void JournalChange(GameObject& object, EObjectChange change);
    // Appends the objects journaled for change to out and empties that journal.
    void TakeJournal(EObjectChange change, std::vector<GameObject*>& out);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Runs fn, logging an exception instead of letting it escape the frame.
    static void Guard(const char* what, const std::function<void()>& fn);

private:
    void Teardown(GameObject* object);
    void TeardownComponent(Component* component);
    void CallStarts();
    void RunUpdates(EPhase phase);
    template <class Call>
    void ForEachListed(EPhase phase, Call call);
    void CompactObjects();

    EngineConfig config_;
    Engine* previous_ = nullptr;
    TimeState time_;
    RoutineScheduler routines_;
    Random random_;
    ScreenState screen_;
    std::unique_ptr<Records> records_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Prefs> prefs_;
    ServiceStore services_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    struct Listed {
        uint64_t serial;
        Component* component;  // null once unregistered, until the list is compacted
    };
    std::array<std::vector<Listed>, kPhaseCount> phaseLists_;
    std::array<std::vector<GameObject*>, 2> journals_;  // null where an object left
    uint64_t nextComponentSerial_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::pair<std::shared_ptr<LifeToken>, Object*>> destroyQueue_;
    struct DelayedDestroy {
        std::shared_ptr<LifeToken> life;
        Object* object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    bool objectsDirty_ = false;
    bool phaseListsDirty_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    double fixedAccumulator_ = 0;
    uint64_t transformStamp_ = 0;
};

}  // namespace hx

#include "engine/core/GameObject.h"

namespace hx {

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (!o || o->IsPendingDestroy()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (!o || o->IsPendingDestroy()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

// The running engine's one object of type T: per-engine state that would otherwise be a
// static, made on first use and destroyed with the engine. This is how everything reaches a
// service; the game's singleton bases are built on it.
template <class T>
T& Service() {
    ServiceStore& services = Engine::Current().services();
    if (T* existing = services.Get<T>()) return *existing;
    return *services.Set(std::make_shared<T>());
}
// The service of type T when there is a running engine and it holds one; never makes one
// (for teardown paths and for code that may run without an engine).
template <class T>
T* FindService() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->services().Get<T>() : nullptr;
}
// A fresh service of type T in place of the current one (which is destroyed).
template <class T>
T& ReplaceService(std::shared_ptr<T> fresh = std::make_shared<T>()) {
    return *Engine::Current().services().Set(std::move(fresh));
}

// Unity-style free helpers for game code.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace hx

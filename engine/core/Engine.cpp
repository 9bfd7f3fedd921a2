/*
 * Runs the game world frame by frame and owns its objects and the lists of components each phase
 * calls. Tick advances the clocks, then takes scene loads, input, Starts, fixed steps, updates,
 * routines and rendering in a fixed order, and ends by tearing down what was queued for
 * destruction. Removal only nulls list entries, and CompactObjects closes the gaps after a flush,
 * so indices and slots hold in between. Queued objects carry a life token, which tells whether
 * they have already gone with an ancestor.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"

namespace hx {

namespace {
// Each thread has its own current engine, null until one is constructed or ticked there.
thread_local Engine* t_current = nullptr;
}

// previous_ is read before the body makes this engine current, so the destructor can hand the
// thread back to the earlier one.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_(t_current),
      random_(config_.seed),
      records_(std::make_unique<Records>(config_.contentDir)),
      templates_(std::make_unique<Templates>()),
      scenes_(std::make_unique<SceneManager>()),
      input_(std::make_unique<Input>()),
      prefs_(std::make_unique<MemoryPrefs>()) {
    t_current = this;
    templates_->SetFolder(config_.contentDir + "/Templates");
    screen_.width = config_.screenWidth;
    screen_.height = config_.screenHeight;
    screen_.safeW = static_cast<float>(config_.screenWidth);
    screen_.safeH = static_cast<float>(config_.screenHeight);
}

Engine::~Engine() {
    Engine* outer = t_current;
    // Callbacks and service destructors run below may call Current(), so it must name the engine
    // being torn down.
    t_current = this;
    shuttingDown_ = true;
    routines_.StopEverything();
    // Queuing the roots is enough, because Teardown walks down to their descendants.
    for (auto& o : objects_)
        if (o && !o->transform().parent()) RequestDestroy(o.get());
    FlushDestroyed();
    // Stops routines that OnDisable or OnDestroy started during the flush.
    routines_.StopEverything();
    // Services go before the save, so preferences they write while being destroyed are still kept.
    // Subsystems follow, newest first.
    services_.Clear();
    if (prefs_) prefs_->Save();  // values not yet saved are kept on a clean exit
    while (!subsystems_.empty()) subsystems_.pop_back();
    objects_.clear();
    t_current = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
    if (!t_current) throw std::logic_error("no engine is running");
    return *t_current;
}

Engine* Engine::CurrentOrNull() {
    return t_current;
}

void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) {
    prefs_ = std::move(prefs);
}

void Engine::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what);
    }
}

void Engine::RegisterObject(std::unique_ptr<GameObject> object) {
    // The slot is the index the object is about to take; Teardown uses it to release the object
    // without a search.
    object->objectSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

void Engine::RegisterComponent(Component* component, PhaseMask phases) {
    // Serials only grow and entries go to the end, so each list stays sorted by serial, which the
    // binary search in UnregisterComponent depends on.
    component->serial_ = ++nextComponentSerial_;
    component->phases_ = phases;
    for (int p = 0; p < kPhaseCount; ++p)
        if (phases & PhaseBit(static_cast<EPhase>(p)))
            phaseLists_[static_cast<size_t>(p)].push_back({component->serial_, component});
}

void Engine::UnregisterComponent(Component* component) {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(component->phases_ & PhaseBit(static_cast<EPhase>(p)))) continue;
        auto& list = phaseLists_[static_cast<size_t>(p)];
        auto it = std::lower_bound(list.begin(), list.end(), component->serial_,
                                   [](const Listed& l, uint64_t s) { return l.serial < s; });
        if (it != list.end() && it->component == component) {
            // The entry keeps its serial, so the list remains searchable and a loop running over
            // it does not shift.
            it->component = nullptr;
            phaseListsDirty_ = true;
        }
    }
    component->phases_ = 0;
}

int Engine::PhaseListSize(EPhase phase) const {
    int n = 0;
    for (const Listed& l : phaseLists_[static_cast<size_t>(phase)]) n += l.component != nullptr;
    return n;
}

void Engine::NotifyEnabled(Component* component) {
    // A component enabled twice before its Start is queued twice; CallStarts skips the second
    // entry because started_ is set by then.
    if (!component->started_) pendingStart_.emplace_back(component);
}

void Engine::JournalChange(GameObject& object, EObjectChange change) {
    const auto k = static_cast<size_t>(change);
    if (object.journalSlot_[k] != 0) return;
    journals_[k].push_back(&object);
    // Stored as index plus one, so 0 can mean not journaled: the first object gets slot 1 and sits
    // at index 0.
    object.journalSlot_[k] = static_cast<uint32_t>(journals_[k].size());
}

void Engine::TakeJournal(EObjectChange change, std::vector<GameObject*>& out) {
    const auto k = static_cast<size_t>(change);
    for (GameObject* g : journals_[k]) {
        if (!g) continue;
        g->journalSlot_[k] = 0;
        out.push_back(g);
    }
    journals_[k].clear();
}

void Engine::RequestDestroy(Object* object) {
    if (!object || object->pendingDestroy_ || !object->Life()->alive) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform of " + t->name() +
                   " is not permitted: destroy the game object instead");
        return;
    }
    // The flag makes repeated requests harmless, and the token queued with the raw pointer shows
    // later whether the pointer may still be used.
    object->pendingDestroy_ = true;
    destroyQueue_.emplace_back(object->Life(), object);
}

void Engine::RequestDestroyLater(Object* object, float delaySeconds) {
    // The due time is in game time, so pausing or slowing the game delays the destruction as well.
    delayedDestroys_.push_back({object->Life(), object, time_.time + delaySeconds});
}

// live_ is cleared before OnDisable so that it is delivered once, and OnDestroy goes only to
// components that were awoken. Routines stop after both callbacks, which also catches those the
// callbacks started.
void Engine::TeardownComponent(Component* c) {
    if (c->live_) {
        c->live_ = false;
        Guard("OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
    routines_.StopAll(c);
    c->MarkDead();
    UnregisterComponent(c);
}

// Takes down an object and its whole subtree in passes: every OnDisable, then every OnDestroy,
// then the release of the objects. Callbacks can therefore still reach other objects of the tree,
// since none is freed until the last pass.
void Engine::Teardown(GameObject* root) {
    // Detach first, so the parent no longer lists a child that is going away.
    if (Transform* p = root->transform().parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform()), sib.end());
        root->transform().parent_ = nullptr;
    }
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        // Parents come out before their descendants and siblings last first: a root with children
        // A and B gives root, B, A.
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    for (GameObject* g : tree) {
        g->pendingDestroy_ = true;
        for (auto& c : g->components_) {
            if (c->live_) {
                c->live_ = false;
                Component* comp = c.get();
                Guard("OnDisable", [comp] { comp->OnDisable(); });
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i)
            TeardownComponent(g->components_[i].get());
        for (auto& [type, s] : subsystems_) s->OnObjectDestroyed(*g);
    }
    for (GameObject* g : tree) {
        // A nulled journal entry is skipped by TakeJournal, which would otherwise hand out a freed
        // object.
        for (size_t k = 0; k < journals_.size(); ++k)
            if (uint32_t slot = g->journalSlot_[k]) journals_[k][slot - 1] = nullptr;
        g->MarkDead();
        // Leaves a hole instead of erasing, so the slots of the other objects remain right until
        // CompactObjects runs.
        objects_[g->objectSlot_].reset();
    }
    objectsDirty_ = true;
}

void Engine::FlushDestroyed() {
    // Teardown callbacks may request more destruction. The queue is moved out before it is walked,
    // and the loop repeats until no new requests arrive.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& [life, object] : queue) {
            if (!life->alive) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                Teardown(go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                // The component is dead and unlisted before the erase below frees it.
                TeardownComponent(c);
                auto& comps = c->gameObject_->components_;
                comps.erase(std::remove_if(comps.begin(), comps.end(),
                                           [c](auto& p) { return p.get() == c; }),
                            comps.end());
            }
        }
    }
    CompactObjects();
}

void Engine::CompactObjects() {
    if (objectsDirty_) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        // Closing gaps moves objects, so slots are renumbered: with A, a hole and C, the slot of C
        // goes from 2 to 1.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectSlot_ = i;
        objectsDirty_ = false;
    }
    if (phaseListsDirty_) {
        for (auto& list : phaseLists_)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const Listed& l) { return l.component == nullptr; }),
                       list.end());
        phaseListsDirty_ = false;
    }
}

void Engine::DestroyScene(int sceneHandle) {
    for (auto& o : objects_) {
        if (o && o->scene_ == sceneHandle && !o->transform().parent()) RequestDestroy(o.get());
    }
    // Flushed at once, so that subsystems hear of the scene change when its objects are already
    // gone.
    FlushDestroyed();
    for (auto& [type, s] : subsystems_) s->OnSceneChanged();
}

void Engine::CallStarts() {
    // A Start may enable further components; they are started in another round here and not a
    // frame later.
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : pending) {
            Component* c = ref.Get();
            // A component disabled in the meantime is dropped from the queue and needs another
            // NotifyEnabled to get its Start.
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so a Start that throws is not tried again and the component
            // still receives updates.
            c->started_ = true;
            try {
                c->Start();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in Start of ") + c->name() + ": " + e.what());
            }
        }
    }
}

template <class Call>
void Engine::ForEachListed(EPhase phase, Call call) {
    // By index: a callback may add components (listed after the end seen here, so they wait
    // for the next round) or unregister them (their entries read as null).
    auto& list = phaseLists_[static_cast<size_t>(phase)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i].component; c && c->live_) call(c);
}

void Engine::RunUpdates(EPhase phase) {
    ForEachListed(phase, [phase](Component* c) {
        // A component enabled after the last CallStarts waits for its Start, and one marked for
        // destruction gets no further updates although it is live until the flush.
        if (!c->started_ || c->IsPendingDestroy()) return;
        try {
            switch (phase) {
                case EPhase::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case EPhase::Update:
                    c->Update();
                    break;
                default:
                    c->LateUpdate();
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an update of ") + c->name() + ": " + e.what());
        }
    });
}

void Engine::Tick(float unscaledDelta) {
    Engine* outer = t_current;
    t_current = this;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    t.realtimeSinceStartup += unscaledDelta;
    // Only game time is clamped and scaled; the unscaled clocks take the full delta. With a
    // maximum of 0.1 and a timeScale of 0.5, a 2 second stall advances game time by 0.05.
    float clamped = std::min(unscaledDelta, t.maximumDeltaTime);
    t.deltaTime = t.paused ? 0.0f : clamped * t.timeScale;
    t.time += t.deltaTime;
    // The scheduler gets the new clock values before any routine resumes in this frame.
    routines_.currentFrame = t.frameCount;
    routines_.currentTime = t.time;
    routines_.currentRealTime = t.realtimeSinceStartup;

    scenes_->ProcessPendingLoad();
    for (auto& [type, s] : subsystems_) s->OnFrameBegin();
    input_->Sample(t.frameCount);
    CallStarts();

    fixedAccumulator_ += t.deltaTime;
    // Runs as many whole steps as the accumulated time holds and carries the rest over. With a
    // step of 0.02 and frames of 1/60 s, six frames give five steps: none in the first, then one
    // in each. The small tolerance keeps a sum that rounding left just short of a step from
    // slipping to the next frame.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunUpdates(EPhase::FixedUpdate);
        routines_.ResumeFixedStep(t.frameCount);
        for (auto& [type, s] : subsystems_) s->OnPhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }

    // Components enabled during the fixed steps get their Start before this frame's Update.
    CallStarts();
    RunUpdates(EPhase::Update);
    routines_.ResumeFrame(t.frameCount, t.time, t.realtimeSinceStartup);
    for (auto& [type, s] : subsystems_) s->OnAfterRoutines();
    RunUpdates(EPhase::LateUpdate);
    for (auto& [type, s] : subsystems_) s->OnRender();
    routines_.ResumeEndOfFrame(t.frameCount);

    if (!delayedDestroys_.empty()) {
        // The list is rebuilt from the entries not yet due. Due ones only join the destroy queue,
        // which the flush below empties in this same frame.
        auto pending = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& d : pending) {
            if (!d.life->alive) continue;
            if (t.time >= d.at) {
                RequestDestroy(d.object);
            } else {
                delayedDestroys_.push_back(d);
            }
        }
    }
    FlushDestroyed();
    for (auto& [type, s] : subsystems_) s->OnFrameEnd();
    // Restores the engine that was current before the call; if there was none, this one stays
    // current.
    t_current = outer ? outer : this;
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Tick(config_.fixedFrameTime);
}

void Engine::RunFor(float seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames and runs 31. The subtraction
    // stops a quotient such as 60.000004 from costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / config_.fixedFrameTime - 1e-4f));
    Step(frames);
}

void Engine::SetFocus(bool focused) {
    // Unlike RunUpdates this does not look at started_, so a live component may hear of focus
    // before its Start.
    ForEachListed(EPhase::ApplicationFocus, [focused](Component* c) {
        Guard("OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    });
}

void Engine::SetPaused(bool paused) {
    // Set before the callbacks so they see the new state. While paused, Tick still calls Update
    // but with a deltaTime of 0, so no fixed time accumulates.
    time_.paused = paused;
    ForEachListed(EPhase::ApplicationPause, [paused](Component* c) {
        Guard("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    });
}

}  // namespace hx

/*
 * Holds the top-level tweens in roots_ and advances them once per update by adding frame time to
 * elapsed and rendering there. A kill just sets a flag and lowers the live count; Sweep drops the
 * entry at the start of the next update, so callbacks may create and kill tweens while roots_ is
 * being walked. A tween put into a sequence also stays in roots_ until that Sweep, which is why
 * the walks that count, match or advance tweens test parent as well as killed.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace hx {

using detail::ETweenKind;
using detail::TweenCore;

namespace {

template <class Fn>
void ForEachNested(TweenCore& seq, const Fn& fn) {
    for (size_t i = 0; i < seq.items.size(); ++i) {
        auto child = seq.items[i].tween;  // a copy: fn may run callbacks
        if (!child || child->killed) continue;
        fn(*child);
        if (!child->killed && child->kind == ETweenKind::Sequence) ForEachNested(*child, fn);
    }
}

}  // namespace

TweenManager::TweenManager() {
    roots_.reserve(kDefaultTweenCapacity + kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() {
    // No callbacks on the way out: the objects they would reach are already gone.
    for (auto& core : roots_) core->manager = nullptr;
}

TweenManager* TweenManager::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSubsystem<TweenManager>() : nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(tweens, 1);
    sequenceCapacity_ = std::max(sequences, 1);
    roots_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (auto& c : roots_)
        if (!c->killed && !c->parent && c->playing && !c->complete) ++n;
    return n;
}

// Takes 1 on creation and -1 on a kill. The 201st tween at capacity 200 raises it to 300; the
// floor of 1 lets a capacity of 1 grow, as its half rounds to 0.
void TweenManager::Counted(const TweenCore& core, int delta) {
    bool sequence = core.kind == ETweenKind::Sequence;
    int& live = sequence ? liveSequences_ : liveTweens_;
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    live += delta;
    if (live > capacity) {
        int grown = capacity + std::max(capacity / 2, 1);
        Log::Warning(std::string("Tween capacity reached: more than ") + std::to_string(capacity) +
                     (sequence ? " sequences" : " tweens") + " alive, raised to " +
                     std::to_string(grown) + " (set a larger capacity with SetCapacity)");
        capacity = grown;
        roots_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
    }
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    core->manager = this;
    Counted(*core, 1);
    roots_.push_back(core);
    return Tween(core);
}

Tween TweenManager::CreateTweener(std::unique_ptr<detail::TweenDriver> driver, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->driver = std::move(driver);
    // A negative duration becomes 0, which finishes at the first render past the delay.
    core->duration = std::max(duration, 0.0f);
    core->ease = defaultEase_;
    return Add(std::move(core));
}

Tween TweenManager::CreateSequence() {
    auto core = std::make_shared<TweenCore>();
    core->kind = ETweenKind::Sequence;
    // Linear instead of the default ease, because a sequence's ease bends the time its children
    // are played at.
    core->ease = EEase::Linear;
    return Add(std::move(core));
}

// A tween with no driver: its duration is the wait and its completion makes the call.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback,
                                bool ignoreTimeScale) {
    Tween t = CreateTweener(nullptr, seconds);
    return t.SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

void TweenManager::KillQuietly(TweenCore& core) {
    if (core.killed) return;
    core.killed = true;
    Counted(core, -1);
    if (core.kind == ETweenKind::Sequence) {
        ForEachNested(core, [this](TweenCore& child) {
            child.killed = true;
            Counted(child, -1);
        });
    }
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.killed) return;
    // A nested tween isn't completed, since its sequence sets its position. With auto-kill off,
    // Complete leaves the tween alive and the kill below ends it.
    if (complete && !core.parent && !core.complete) {
        Complete(core);  // kills it too when it auto-kills
        if (core.killed) return;
    }
    bool alive = core.TargetAlive();
    // Marked before the callback runs, so an OnKill that kills the tween again returns at once.
    KillQuietly(core);
    if (alive) detail::Call(core.onKill, "OnKill");
}

void TweenManager::Complete(TweenCore& core) {
    if (core.killed || core.parent) return;
    double end = core.FullDuration();
    if (core.loops < 0) {
        // Infinite loops complete at the end of the loop under way.
        double d = core.LoopDuration();
        // Delay 1, loops of 2 and 3 loops done give 1 + 2 * 4 = 9.
        end = core.delay + d * (core.completedLoops + 1);
    }
    core.elapsed = end;
    detail::Render(core, end);
    if (core.killed) return;
    // Render doesn't mark an endless tween with a positive loop length as complete, nor one whose
    // target is gone, so it is done here; the callback needs a live target.
    if (!core.complete) {
        core.complete = true;
        if (core.TargetAlive()) detail::Call(core.onComplete, "OnComplete");
    }
    if (!core.killed && core.autoKill) Kill(core, false);
}

bool TweenManager::Nest(TweenCore& sequence, TweenCore& child) {
    if (&sequence == &child || child.parent || child.killed || child.manager != this) return false;
    // A cycle of parents would keep Root() climbing forever.
    for (TweenCore* p = &sequence; p; p = p->parent)
        if (p == &child) return false;
    child.parent = &sequence;
    child.elapsed = 0;
    if (child.loops < 0) {
        Log::Warning("Infinite loops inside a sequence play once (only the outermost may loop)");
        child.loops = 1;
    }
    return true;
}

// The size is read afresh each turn, so tweens added by callbacks are tested too. A matching
// sequence counts once, whatever it holds; one that doesn't match is searched for children that
// do.
int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        auto core = roots_[i];  // a copy: callbacks may add tweens
        if (core->killed || core->parent) continue;
        if (match(*core)) {
            Kill(*core, complete);
            ++killed;
        } else if (core->kind == ETweenKind::Sequence) {
            ForEachNested(*core, [&](TweenCore& child) {
                if (!match(child)) return;
                Kill(child, false);
                ++killed;
            });
        }
    }
    return killed;
}

int TweenManager::KillByKey(const void* key, bool complete) {
    // Tweens without a target have a null key, so null would match them all.
    if (!key) return 0;
    return KillWhere([key](const TweenCore& c) { return c.targetKey == key; }, complete);
}

int TweenManager::KillTweensOnObject(const GameObject& object, bool complete) {
    // Keys are collected before any kill, so callbacks that change the components can't disturb
    // the loop over them.
    std::unordered_set<const void*> keys;
    keys.insert(detail::TargetKey(&object));
    for (auto& c : object.components()) keys.insert(detail::TargetKey(c.get()));
    return KillWhere([&keys](const TweenCore& c) { return c.targetKey && keys.count(c.targetKey); },
                     complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
    // Tweens start without an id, so an empty one would match all of those.
    if (id.empty()) return 0;
    return KillWhere([&id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

// Looks at top-level tweens alone: a target driven just from inside a sequence gives false.
bool TweenManager::IsTweeningKey(const void* key) const {
    if (!key) return false;
    for (auto& c : roots_)
        if (!c->killed && !c->parent && c->targetKey == key && c->playing && !c->complete)
            return true;
    return false;
}

// The count includes matching tweens that were already in the wanted state.
int TweenManager::SetPlayingByKey(const void* key, bool playing) {
    int n = 0;
    if (!key) return 0;
    for (auto& c : roots_) {
        if (c->killed || c->parent || c->targetKey != key) continue;
        c->playing = playing;
        ++n;
    }
    return n;
}

// Must not run during a walk over roots_, as it frees cores and shifts indexes.
void TweenManager::Sweep() {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [](const std::shared_ptr<TweenCore>& c) {
                                    return c->killed || c->parent != nullptr;
                                }),
                 roots_.end());
}

void TweenManager::OnAfterRoutines() {
    Engine& engine = Engine::Current();
    const double scaled = engine.time().deltaTime;
    const double real = engine.time().unscaledDeltaTime;
    Sweep();
    // Tweens made during this update start at the next one.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        // When a callback adds tweens, roots_ may move its pointers but not the cores, so c stays
        // valid.
        TweenCore* c = roots_[i].get();  // freed only by Sweep
        if (c->killed || c->parent) continue;
        if (!c->TargetAlive()) {
            KillQuietly(*c);
            continue;
        }
        if (!c->playing || c->complete) continue;
        try {
            c->elapsed += c->ignoreTimeScale ? real : scaled;
            detail::Render(*c, c->elapsed);
            if (!c->killed && c->complete && c->autoKill) Kill(*c, false);
        } catch (const std::exception& e) {
            // Call logs what user callbacks throw, so this catches exceptions from elsewhere, such
            // as a driver's getter or setter, and the other tweens go on.
            Log::Error(std::string("A tween failed and was killed: ") + e.what());
            KillQuietly(*c);
        }
    }
}

}  // namespace hx

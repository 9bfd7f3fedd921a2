/*
 * Runs coroutines cooperatively inside the engine's frame. Start registers a coroutine and steps
 * it to its first wait; the awaitables record in its RoutineState what it waits for, and the
 * Resume methods scan the list and step those that are ready. Step passes a coroutine that ended
 * to Finish and a stopped one to Kill, which destroy its frame. Ended entries stay listed until no
 * pass or start is under way, when Compact drops them.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hx {

namespace {
RoutineScheduler& Scheduler() {
    return Engine::Current().routines();
}
}  // namespace

// Returning normally takes the coroutine to its final suspend point, so a routine that throws
// counts as finished and its waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a routine");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineScheduler& sched = Scheduler();
    RoutineState* parent = awaiting.promise().state;
    auto child = sched.Register(parent ? parent->owner : nullptr, Release(), parent);
    if (parent) {
        // The parent is marked as waiting before the child runs. It is still inside its own step,
        // so a child that ends at once does not wake it through Finish; returning false below
        // continues it instead.
        parent->wait = EWait::Routine;
        parent->waitingFor = child;
    }
    sched.Step(*child);
    if (child->finished && parent && !parent->stopped) {
        parent->wait = EWait::None;
        parent->waitingFor.reset();
        return false;  // the child ended without waiting: carry on in the same step
    }
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    RoutineState* self = awaiting.promise().state;
    if (!self) return;
    // The awaited routine gets no parent link here, so stopping the waiter leaves it running, and
    // its end is noticed by ResumeFrame's check.
    self->wait = EWait::Routine;
    self->waitingFor = state_.lock();
    self->frameSet = Scheduler().currentFrame;
}

namespace detail {

void SetWait(Routine::Handle h, EWait wait, double value) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler& sched = Scheduler();
    s->wait = wait;
    s->frameSet = sched.currentFrame;
    if (wait == EWait::Seconds) s->until = sched.currentTime + value;
    if (wait == EWait::SecondsRealtime) s->until = sched.currentRealTime + value;
}

void SetCondition(Routine::Handle h, std::function<bool()> condition) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = EWait::Until;
    s->frameSet = Scheduler().currentFrame;
    s->condition = std::move(condition);
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

std::shared_ptr<RoutineState> RoutineScheduler::Register(Component* owner, Routine::Handle h,
                                                         RoutineState* parent) {
    auto s = std::make_shared<RoutineState>();
    s->id = nextId_++;
    s->owner = owner;
    // The life token lets Step see that the owner is gone without touching the owner pointer.
    if (owner) s->ownerLife = owner->Life();
    s->handle = h;
    s->parent = parent;
    s->frameSet = currentFrame;
    h.promise().state = s.get();
    routines_.push_back(s);
    return s;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("Routine couldn't be started because " + owner->name() + " is inactive");
        return {};
    }
    auto s = Register(owner, routine.Release(), nullptr);
    // A raised depth holds back Compact, which would shift entries under a pass still walking the
    // list.
    ++depth_;
    Step(*s);
    --depth_;
    if (depth_ == 0 && needsCompact_) Compact();
    return RoutineHandle(s);
}

void RoutineScheduler::Step(RoutineState& s) {
    if (s.finished || s.stopped || s.running) return;
    if (s.ownerLife && !s.ownerLife->alive) {
        Kill(s);
        return;
    }
    s.wait = EWait::None;
    s.condition = nullptr;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A routine stopped from within its own body was only marked; it is suspended now, so its
    // frame can be destroyed.
    if (s.stopped) {
        Kill(s);
    } else if (s.handle.done()) {
        Finish(s);
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    s.finished = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    needsCompact_ = true;
    RoutineState* p = s.parent;
    // Wakes a parent suspended on this child at once rather than a frame later.
    if (p && !p->running && !p->finished && !p->stopped && p->wait == EWait::Routine &&
        p->waitingFor.get() == &s) {
        p->waitingFor.reset();
        Step(*p);
    }
}

void RoutineScheduler::Kill(RoutineState& s) {
    if (s.finished) return;
    s.stopped = true;
    needsCompact_ = true;
    // Only a nested child dies with its parent; a routine awaited through a RoutineHandle fails
    // the parent test and goes on.
    if (auto child = s.waitingFor; child && child->parent == &s) {
        s.waitingFor.reset();
        Kill(*child);
    }
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // left to Step.
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = {};
        s.finished = true;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) Kill(*s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // Destroying a frame runs its locals' destructors, which may change the list; hence the
        // index and the held pointer.
        auto s = routines_[i];
        if (s->owner == owner && !s->finished) Kill(*s);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        s->ownerLife.reset();
        if (!s->finished) Kill(*s);
    }
    for (auto& s : routines_) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
    routines_.clear();
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred ready) {
    ++depth_;
    // Routines started during the pass lie beyond n and wait for a later one; the second bound
    // covers a list cleared meanwhile.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];  // keep alive while stepping
        if (s->finished || s->stopped || s->running) continue;
        if (ready(*s)) Step(*s);
    }
    --depth_;
    if (depth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::ResumeFixedStep(int64_t frame) {
    currentFrame = frame;
    // There is no frame check here, so several fixed steps within one frame can each resume the
    // same routine.
    ResumeWhere([](const RoutineState& s) { return s.wait == EWait::FixedStep; });
}

void RoutineScheduler::ResumeFrame(int64_t frame, double time, double realTime) {
    currentFrame = frame;
    currentTime = time;
    currentRealTime = realTime;
    ResumeWhere([&](RoutineState& s) {
        // A wait begun in frame 10 is first considered in frame 11, even WaitForSeconds(0).
        if (s.frameSet >= frame) return false;
        switch (s.wait) {
            case EWait::NextFrame:
                return true;
            case EWait::Seconds:
                return time >= s.until;
            case EWait::SecondsRealtime:
                return realTime >= s.until;
            case EWait::Until:
                return s.condition && s.condition();
            case EWait::Routine:
                // Covers awaited handles and stopped children, neither of which wakes the waiter
                // directly.
                return !s.waitingFor || s.waitingFor->finished || s.waitingFor->stopped;
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame) {
    currentFrame = frame;
    ResumeWhere([](const RoutineState& s) { return s.wait == EWait::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    needsCompact_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) {
                                       return s->finished || s->stopped;
                                   }),
                    routines_.end());
}

size_t RoutineScheduler::RunningCount() const {
    // Ended routines may linger until the next Compact, so the list's size could count too many.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](auto& s) { return !s->finished && !s->stopped; }));
}

}  // namespace hx

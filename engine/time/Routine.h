#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace hx {

class Component;
struct LifeToken;
struct RoutineState;

// What a suspended routine waits for.
enum class EWait {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    SecondsRealtime,
    Until,
    Routine
};

// The return type of a routine: a C++20 coroutine started with Component::StartCoroutine.
//   Routine Blink() { for (;;) { co_await WaitForSeconds(0.5f); ... } }
// co_await on another Routine starts it on the same owner and waits until it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Nested routine: runs as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Scheduler bookkeeping for one running routine.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    Routine::Handle handle;
    EWait wait = EWait::None;
    double until = 0;      // time to resume at (scaled or real clock)
    int64_t frameSet = 0;  // frame in which the wait began: never resumed in that frame
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> waitingFor;  // child routine being awaited
    RoutineState* parent = nullptr;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// A handle to a started routine; empty once it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

    // Waiting for another routine that was started elsewhere.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void SetWait(Routine::Handle h, EWait wait, double value);
void SetCondition(Routine::Handle h, std::function<bool()> condition);
}  // namespace detail

// co_await NextFrame(): resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, EWait::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, EWait::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// co_await FixedStep(): resumes in the next fixed step, after the components' FixedUpdate.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, EWait::FixedStep, 0); }
    void await_resume() const noexcept {}
};

// Game time (scaled by the time scale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, EWait::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Real time: unaffected by the time scale or pauses of the game clock.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, EWait::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds (checked in the routine phase).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::SetCondition(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) {
        auto c = std::move(condition);
        detail::SetCondition(h, [c] { return !c(); });
    }
    void await_resume() const noexcept {}
};

// Runs every routine, in start order, at the points of the frame the engine calls.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    // Starts a routine: it runs at once up to its first wait, like a call.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();

    void ResumeFixedStep(int64_t frame);
    void ResumeFrame(int64_t frame, double time, double realTime);
    void ResumeEndOfFrame(int64_t frame);

    size_t RunningCount() const;
    // Set by the engine before each phase; routines read it to stamp their waits.
    int64_t currentFrame = 0;
    double currentTime = 0;
    double currentRealTime = 0;

private:
    friend struct Routine::promise_type;
    friend class Routine;
    friend class RoutineHandle;
    std::shared_ptr<RoutineState> Register(Component* owner, Routine::Handle h,
                                           RoutineState* parent);
    void Step(RoutineState& s);
    void Finish(RoutineState& s);
    void Kill(RoutineState& s);
    void Compact();
    template <class Pred>
    void ResumeWhere(Pred ready);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace hx

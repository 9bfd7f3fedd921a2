/*
 * Runs a state machine that animates a GameObject and its children through tracks, timed events
 * and behaviours. Update hands the frame time to Advance, which calls the behaviours, moves the
 * state's clock, fires the events it passed, applies the pose and tries the transitions last. A
 * state is entered through EnterState, which raises generation_; code that calls out to listeners
 * or behaviours compares its saved generation afterwards and stops if the state changed meanwhile.
 * stateTime_ keeps growing past the state's length, and ApplyPose wraps or clamps it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Colored.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hx {

namespace {

// Loops passed in one update beyond this deliver their events once, not once per loop.
constexpr int kMaxEventLoops = 64;

// A listener that throws a std::exception is logged, and the listeners after it still run.
void CallListener(const std::function<void()>& fn, const std::string& event) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Exception in the animation event " + event + ": " + e.what());
    }
}

}  // namespace

Animator::~Animator() = default;

// Reads into a local controller first, so a reader error leaves the controller in use as it was.
void Animator::Configure(const RecordReader& values) {
    AnimatorController c;
    ReadRecord(values, c);
    values.Field("updateMode", updateMode_).Field("speed", speed_);
    if (!values.Ok()) {
        Log::Error("Animator: " + values.Error());
        return;
    }
    SetController(std::move(c));
}

// Behaviours are keyed by state index, so they are rebuilt with each controller, and those added
// through AddBehaviour are dropped. If the component is not active, no state is entered here;
// OnEnable does it later.
void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    behaviours_.clear();
    for (size_t i = 0; i < controller_.states.size(); ++i) {
        for (const auto& recipe : controller_.states[i].behaviours) {
            auto b = AnimatorStateBehaviours::Make(recipe.type);
            if (!b) {
                Log::Warning("Animator: unknown state behaviour \"" + recipe.type + "\" in " +
                             controller_.states[i].name);
                continue;
            }
            RecordReader r(recipe.values, "animator of " + gameObject().name);
            b->Configure(r);
            behaviours_[static_cast<int>(i)].push_back(std::move(b));
        }
    }
    ResetParameters();
    // The old index means nothing in the new controller. With -1, EnterState finds no current
    // state and calls no exit behaviours.
    current_ = -1;
    if (isActiveAndEnabled() && !controller_.states.empty()) EnterState(DefaultIndex(), 0);
}

// Triggers start unset whatever their default says. Parameters that were set by name but not
// declared in the controller disappear.
void Animator::ResetParameters() {
    parameters_.clear();
    for (auto& p : controller_.parameters) {
        float v = p.type == EAnimatorParameterType::Trigger ? 0 : p.defaultValue;
        parameters_[p.name] = {p.type, v};
    }
}

// Parameters.

void Animator::SetTrigger(const std::string& name) {
    // Adds the parameter if it is missing and replaces its type if it differs. The trigger stays
    // set until a transition uses it up or ResetTrigger clears it.
    parameters_[name] = {EAnimatorParameterType::Trigger, 1};
}
void Animator::ResetTrigger(const std::string& name) {
    auto it = parameters_.find(name);
    if (it != parameters_.end()) it->second.value = 0;
}
// Checks the type too, so a value stored by SetBool or SetFloat under this name does not count as
// a trigger.
bool Animator::GetTrigger(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == EAnimatorParameterType::Trigger &&
           it->second.value != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    parameters_[name] = {EAnimatorParameterType::Bool, value ? 1.0f : 0.0f};
}
bool Animator::GetBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.value != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    parameters_[name] = {EAnimatorParameterType::Float, value};
}
// A missing parameter reads as 0, so in ConditionsHold an IfNot on an unknown name holds.
float Animator::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second.value;
}
void Animator::SetInteger(const std::string& name, int value) {
    parameters_[name] = {EAnimatorParameterType::Int, static_cast<float>(value)};
}
int Animator::GetInteger(const std::string& name) const {
    // Integers are stored as floats, so they are exact up to 16,777,216. A fractional value is
    // rounded, halves away from zero: 2.5 gives 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

// Playback.

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// An empty or unknown default name falls back to state 0. Callers must check first that there are
// states at all.
int Animator::DefaultIndex() const {
    int i = controller_.defaultState.empty() ? 0 : IndexOf(controller_.defaultState);
    return i < 0 ? 0 : i;
}

// The pointer leads into controller_.states, so it must not be kept across anything that may
// replace the controller.
const AnimatorState* Animator::Current() const {
    if (current_ < 0 || current_ >= static_cast<int>(controller_.states.size())) return nullptr;
    return &controller_.states[static_cast<size_t>(current_)];
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int i = IndexOf(state);
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name + ": no state named \"" + state + "\"");
        return;
    }
    // Times above 1 are allowed: 2.5 in a looping state of 2 s sets the clock to 5 s, which shows
    // the pose at 1 s. Playing the current state restarts it, with its exit and enter calls.
    EnterState(i, std::max(normalizedTime, 0.0f));
}

// Puts back the recorded positions only; scale, rotation and colour stay as the last pose left
// them. The current state is dropped without OnStateExit.
void Animator::Rebind() {
    ResetParameters();
    for (auto& [path, target] : targets_)
        if (Transform* t = target.transform.Get()) t->SetLocalPosition(target.restPosition);
    current_ = -1;
    if (!controller_.states.empty()) EnterState(DefaultIndex(), 0);
}

bool Animator::IsInState(const std::string& name) const {
    const AnimatorState* s = Current();
    return s && s->name == name;
}

const std::string& Animator::currentStateName() const {
    // The result is a reference, so the case without a state needs a string that outlives the
    // call.
    static const std::string kNone;
    const AnimatorState* s = Current();
    return s ? s->name : kNone;
}

const std::string& Animator::currentClipName() const {
    static const std::string kNone;
    const AnimatorState* s = Current();
    return s ? s->clip : kNone;
}

// Counts loops and does not wrap: 5 s into a state of 2 s gives 2.5. A state without length counts
// as finished.
float Animator::normalizedTime() const {
    const AnimatorState* s = Current();
    if (!s) return 0;
    if (s->length <= 0) return 1;
    return static_cast<float>(stateTime_ / s->length);
}

float Animator::currentStateLength() const {
    const AnimatorState* s = Current();
    if (!s) return 0;
    return s->speed > 0 ? s->length / s->speed : s->length;
}

float Animator::ClipLength(const std::string& clip) const {
    for (auto& s : controller_.states)
        if (s.clip == clip) return s.length;
    return 0;
}

// Events and behaviours.

int Animator::AddEventListener(const std::string& event, std::function<void()> listener,
                               const Object* owner) {
    // The owner's life record is kept rather than the owner, so Deliver can tell that it has died.
    // hasOwner sets listeners added without an owner apart from those whose record is null.
    int id = nextListenerId_++;
    listeners_.push_back(
        {id, event, std::move(listener), owner ? owner->Life() : nullptr, owner != nullptr});
    return id;
}

void Animator::RemoveEventListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Animator::AddBehaviour(const std::string& state,
                            std::shared_ptr<AnimatorStateBehaviour> behaviour) {
    int i = IndexOf(state);
    if (i < 0 || !behaviour) {
        Log::Warning("Animator on " + gameObject().name + ": no state named \"" + state + "\"");
        return;
    }
    // Adding to the state that is playing does not call OnStateEnter; the behaviour joins in at
    // the next update.
    behaviours_[i].push_back(std::move(behaviour));
}

std::vector<AnimatorStateBehaviour*> Animator::GetBehaviours(const std::string& state) const {
    std::vector<AnimatorStateBehaviour*> out;
    auto it = behaviours_.find(IndexOf(state));
    if (it != behaviours_.end())
        for (auto& b : it->second) out.push_back(b.get());
    return out;
}

// Drops listeners whose owner has died, then copies the matching functions before calling them,
// since a listener may add or remove listeners. One that is removed during the delivery is
// therefore still called this time.
void Animator::Deliver(const std::string& event) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) {
                                        return l.hasOwner && (!l.owner || !l.owner->alive);
                                    }),
                     listeners_.end());
    std::vector<std::function<void()>> calls;
    for (auto& l : listeners_)
        if (l.event == event) calls.push_back(l.fn);
    for (auto& fn : calls) CallListener(fn, event);
}

// Fires events later than from and up to to, so an event on the border between two updates fires
// once. Just after a state is entered the start counts as well, or an event at time 0 would be
// missed.
void Animator::FireEvents(double from, double to) {
    const AnimatorState* s = Current();
    if (!s || s->events.empty()) {
        eventsIncludeStart_ = false;
        return;
    }
    const uint64_t generation = generation_;
    const bool includeStart = eventsIncludeStart_;
    // Cleared before any delivery: a listener that enters a state sets the flag again for that
    // state, and clearing it later would wipe that out.
    eventsIncludeStart_ = false;
    const double len = s->length;
    auto passes = [&](double at) {
        return (at > from || (includeStart && at == from)) && at <= to;
    };
    std::vector<AnimatorEvent> events = s->events;  // listeners may change the controller
    if (!s->loop || len <= 0) {
        for (auto& e : events) {
            if (!passes(e.time)) continue;
            Deliver(e.name);
            if (generation != generation_) return;
        }
        return;
    }
    // Example with length 2, from 3.5 to 4.5: loops 1 and 2 are checked. An event at 0 fires at 4
    // in loop 2, and one at 2 fires at 4 in loop 1.
    long first = static_cast<long>(std::floor(from / len));
    long last = static_cast<long>(std::floor(to / len));
    first = std::max(first, last - kMaxEventLoops);
    for (long k = first; k <= last; ++k) {
        for (auto& e : events) {
            // An event past the length would otherwise fall into the time of a later loop.
            if (e.time > len) continue;
            if (!passes(static_cast<double>(k) * len + e.time)) continue;
            Deliver(e.name);
            if (generation != generation_) return;
        }
    }
}

// The index must be valid, as it is not checked here. Exit behaviours run while the old state is
// still current, enter behaviours after the new pose is applied.
void Animator::EnterState(int index, float normalizedTime) {
    if (Current()) {
        auto it = behaviours_.find(current_);
        if (it != behaviours_.end()) {
            // The copy shares ownership, so the behaviours survive and the loop stays valid if a
            // callback changes behaviours_.
            auto list = it->second;
            for (auto& b : list) b->OnStateExit(*this);
        }
    }
    current_ = index;
    ++generation_;
    const uint64_t generation = generation_;
    const AnimatorState& s = controller_.states[static_cast<size_t>(index)];
    stateTime_ = static_cast<double>(normalizedTime) * s.length;
    eventsIncludeStart_ = true;
    // Tracks without a start value begin from what the target shows now, so this must be read
    // before ApplyPose overwrites it.
    entryValues_.assign(s.motion.size(), Vec3{});
    entryColors_.assign(s.motion.size(), Color{});
    for (size_t i = 0; i < s.motion.size(); ++i) {
        const AnimatorTrack& track = s.motion[i];
        if (track.hasFrom) continue;
        TrackTarget* target = Target(track.target);
        if (!target) continue;
        if (track.property == EAnimatedProperty::Color)
            entryColors_[i] = ReadColor(*target);
        else
            entryValues_[i] = ReadValue(track, *target);
    }
    ApplyPose();
    auto it = behaviours_.find(index);
    if (it != behaviours_.end()) {
        auto list = it->second;
        for (auto& b : list) {
            b->OnStateEnter(*this);
            // An enter behaviour may itself have switched the state; the remaining ones belong to
            // a state that is no longer current.
            if (generation != generation_) return;
        }
    }
}

// Pose.

Animator::TrackTarget* Animator::Target(const std::string& path) {
    // Looks the path up once and keeps the result, searching again if the transform has gone. An
    // empty path means the animator's own transform. The position at that first lookup becomes the
    // rest position, to which Position tracks are added as offsets.
    auto it = targets_.find(path);
    if (it != targets_.end() && it->second.transform) return &it->second;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) return nullptr;
    TrackTarget& target = targets_[path];
    target.transform = t;
    target.restPosition = t->localPosition();
    return &target;
}

// Position is returned relative to rest because ApplyPose adds the rest position back. Rotation
// and alpha travel in x.
Vec3 Animator::ReadValue(const AnimatorTrack& track, TrackTarget& target) const {
    Transform& t = *target.transform;
    switch (track.property) {
        case EAnimatedProperty::Position:
            return t.localPosition() - target.restPosition;
        case EAnimatedProperty::Scale:
            return t.localScale();
        case EAnimatedProperty::Rotation:
            return {t.localRotation(), 0, 0};
        case EAnimatedProperty::Alpha:
            return {ReadColor(target).a, 0, 0};
        case EAnimatedProperty::Color:
            break;
    }
    return {};
}

Color Animator::ReadColor(TrackTarget& target) const {
    auto* colored = target.transform->gameObject().GetComponent<IColored>();
    return colored ? colored->GetColor() : Color::White();
}

void Animator::ApplyPose() {
    const AnimatorState* s = Current();
    if (!s || s->motion.empty()) return;
    double local = stateTime_;
    if (s->length <= 0) {
        local = 0;
    } else if (s->loop) {
        // A looping state that stands exactly at its length shows time 0, while one that does not
        // loop holds its end pose.
        local = std::fmod(stateTime_, static_cast<double>(s->length));
    } else {
        local = std::min(stateTime_, static_cast<double>(s->length));
    }
    for (size_t i = 0; i < s->motion.size(); ++i) {
        const AnimatorTrack& track = s->motion[i];
        TrackTarget* target = Target(track.target);
        if (!target) continue;
        // A negative end means the end of the state. Progress runs from start to end: with start
        // 0.5, end 1.5 and time 0.75 it is 0.25. A span of no length jumps from 0 to 1 at start.
        // Before its start a track still writes its first value, so of two tracks on the same
        // property the later in the list wins.
        float end = track.end < 0 ? s->length : track.end;
        float x;
        if (end <= track.start)
            x = local >= track.start ? 1.0f : 0.0f;
        else
            x = Mathf::Clamp01(static_cast<float>((local - track.start) / (end - track.start)));
        float e = Ease::Evaluate(track.ease, x);
        Transform& t = *target->transform;
        if (track.property == EAnimatedProperty::Color) {
            Color from = track.hasFrom ? track.fromColor : entryColors_[i];
            Color c = Color::Lerp(from, track.toColor, e);
            for (IColored* colored : t.gameObject().GetComponents<IColored>()) colored->SetColor(c);
            continue;
        }
        Vec3 from = track.hasFrom ? track.from : entryValues_[i];
        Vec3 v = from + (track.to - from) * e;
        switch (track.property) {
            case EAnimatedProperty::Position:
                t.SetLocalPosition(target->restPosition + v);
                break;
            case EAnimatedProperty::Scale:
                t.SetLocalScale(v);
                break;
            case EAnimatedProperty::Rotation:
                t.SetLocalRotation(v.x);
                break;
            case EAnimatedProperty::Alpha:
                // Each coloured component keeps its own red, green and blue; only alpha is
                // replaced.
                for (IColored* colored : t.gameObject().GetComponents<IColored>())
                    colored->SetColor(colored->GetColor().WithAlpha(v.x));
                break;
            case EAnimatedProperty::Color:
                break;
        }
    }
}

// Transitions.

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list counts as true.
    for (auto& c : t.conditions) {
        float v = GetFloat(c.parameter);
        switch (c.mode) {
            case EConditionMode::Trigger:
                if (!GetTrigger(c.parameter)) return false;
                break;
            case EConditionMode::If:
                if (v == 0) return false;
                break;
            case EConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case EConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case EConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case EConditionMode::Equals:
                if (v != c.threshold) return false;
                break;
        }
    }
    return true;
}

// Decides whether the exit point, given in lengths of the state, has been reached. Without
// looping, or from 1 upwards, it stays passed, so conditions met later can still let the
// transition through.
bool Animator::ExitTimePassed(const AnimatorTransition& t, double from, double to) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = Current();
    if (!s) return false;
    if (s->length <= 0) return true;
    // Both are loops counted from the exit point. With length 2 and exit time 0.75, going from 1.4
    // to 1.6 gives -0.05 and 0.05; the floor rises from -1 to 0, so the point was crossed in this
    // update.
    double a = from / s->length - t.exitTime;
    double b = to / s->length - t.exitTime;
    if (!s->loop || t.exitTime >= 1) return b >= 0;
    // In a looping state the exit point comes once a loop.
    return b >= 0 && std::floor(a) < std::floor(b);
}

bool Animator::TryTransitions(double from, double to) {
    const AnimatorState* s = Current();
    if (!s) return false;
    // Transitions from any state are tried first, then those of the current state, each in list
    // order. The first that fits is taken, so one call enters at most one state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_.transitions) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : (any || t.from != s->name)) continue;
            // Without this, an any-state transition whose conditions stay true would restart its
            // own target on every update.
            if (any && t.to == s->name && !t.canTransitionToSelf) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every update
            if (!ExitTimePassed(t, from, to) || !ConditionsHold(t)) continue;
            // Triggers are used up only once every condition holds. It happens before EnterState,
            // so a trigger set again by an enter behaviour is kept, and t is not touched after
            // callbacks that may replace the controller.
            for (auto& c : t.conditions)
                if (c.mode == EConditionMode::Trigger) ResetTrigger(c.parameter);
            int index = IndexOf(t.to);
            if (index < 0) continue;
            EnterState(index, 0);
            return true;
        }
    }
    return false;
}

// The frame.

void Animator::Advance(float deltaTime) {
    if (controller_.states.empty()) return;
    if (!Current()) EnterState(DefaultIndex(), 0);
    // Saved after the possible entry above, which raises the number itself.
    const uint64_t generation = generation_;
    auto it = behaviours_.find(current_);
    if (it != behaviours_.end()) {
        auto list = it->second;
        for (auto& b : list) {
            b->OnStateUpdate(*this, deltaTime);
            if (generation != generation_) return;
        }
    }
    const AnimatorState* s = Current();
    // Negative speeds count as 0, so a state can stand still but not run backwards.
    double step =
        static_cast<double>(deltaTime) * std::max(speed_, 0.0f) * std::max(s->speed, 0.0f);
    double from = stateTime_;
    stateTime_ += step;
    // Events come before the pose, so listeners see the targets as the previous update left them.
    // If one switches the state, EnterState has already posed the new one and this update ends.
    FireEvents(from, stateTime_);
    if (generation != generation_) return;
    ApplyPose();
    // Runs after the pose, so tracks without a start value in the next state carry on from this
    // frame's values.
    TryTransitions(from, stateTime_);
}

// Each enabling starts again at the default state without exit calls. Parameters keep their
// values, unlike in Rebind.
void Animator::OnEnable() {
    current_ = -1;
    if (!controller_.states.empty()) EnterState(DefaultIndex(), 0);
}

void Animator::Update() {
    // In UnscaledTime mode the animation ignores the time scale and goes on while scaled time is
    // slowed or stopped.
    float dt = updateMode_ == EAnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                : Time::deltaTime();
    Advance(dt);
}

}  // namespace hx

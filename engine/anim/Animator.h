#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {

class Transform;

// Normal: game time (scaled, stops while the game is paused). UnscaledTime: real time, for
// popups that animate over a paused game.
enum class EAnimatorUpdateMode { Normal, UnscaledTime };

// An animation controller: named states with procedural clips (tracks driving position,
// scale, rotation, alpha or colour of the object or a child), named events at times in a
// state, parameters (triggers, bools, floats, ints) and transitions between states. The
// whole controller can come from a template recipe (see docs/ANIMATION.md).
//
// Each update: behaviours of the current state are told, the state's time advances by the
// clock × speed × the state's speed, events passed are delivered, the pose is applied, then
// the first transition whose conditions hold is taken (one per update; instant, the new
// state's pose at its start is applied at once).
class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // The controller's fields ("states", "parameters", "transitions", "defaultState") and
    // "updateMode", "speed".
    void Configure(const RecordReader& values) override;
    void SetController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    // Parameters need not be declared: setting one makes it. Reading an unknown one gives
    // false or 0.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Enters a state at once, from its start (or a share of its length). An unknown name
    // logs a warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    // Back to the default state from its start, parameters at their defaults.
    void Rebind();

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    EAnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(EAnimatorUpdateMode mode) { updateMode_ = mode; }

    bool HasState(const std::string& name) const { return controller_.FindState(name); }
    bool IsInState(const std::string& name) const;
    // Empty while no state plays (no controller).
    const std::string& currentStateName() const;
    const std::string& currentClipName() const;
    // Time in the state over its length: grows past 1 in a state that does not loop.
    float normalizedTime() const;
    // Seconds the current state takes at its own speed.
    float currentStateLength() const;
    // The length of the first state whose clip has this name; 0 when none.
    float ClipLength(const std::string& clip) const;

    // Listeners of named events; with an owner, a listener is dropped once its owner is
    // destroyed. Returns an id for RemoveEventListener.
    int AddEventListener(const std::string& event, std::function<void()> listener,
                         const Object* owner = nullptr);
    void RemoveEventListener(int id);

    void AddBehaviour(const std::string& state, std::shared_ptr<AnimatorStateBehaviour> behaviour);
    // The behaviours of a state, recipe-made ones included.
    std::vector<AnimatorStateBehaviour*> GetBehaviours(const std::string& state) const;

    // One update with an explicit clock step (Update calls it with the frame's).
    void Advance(float deltaTime);

    void OnEnable() override;
    void Update() override;

private:
    struct Parameter {
        EAnimatorParameterType type = EAnimatorParameterType::Trigger;
        float value = 0;
    };
    struct Listener {
        int id;
        std::string event;
        std::function<void()> fn;
        std::shared_ptr<LifeToken> owner;
        bool hasOwner;
    };
    struct TrackTarget {
        Ref<Transform> transform;
        Vec3 restPosition{};
    };

    void ResetParameters();
    void EnterState(int index, float normalizedTime);
    void FireEvents(double from, double to);
    void Deliver(const std::string& event);
    void ApplyPose();
    bool TryTransitions(double from, double to);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimePassed(const AnimatorTransition& t, double from, double to) const;
    TrackTarget* Target(const std::string& path);
    Vec3 ReadValue(const AnimatorTrack& track, TrackTarget& target) const;
    Color ReadColor(TrackTarget& target) const;
    const AnimatorState* Current() const;
    int DefaultIndex() const;
    int IndexOf(const std::string& name) const;

    AnimatorController controller_;
    std::map<std::string, Parameter> parameters_;
    std::map<int, std::vector<std::shared_ptr<AnimatorStateBehaviour>>> behaviours_;
    std::vector<Listener> listeners_;
    std::map<std::string, TrackTarget> targets_;
    std::vector<Vec3> entryValues_;
    std::vector<Color> entryColors_;
    int current_ = -1;
    double stateTime_ = 0;
    bool eventsIncludeStart_ = true;
    uint64_t generation_ = 0;
    float speed_ = 1;
    EAnimatorUpdateMode updateMode_ = EAnimatorUpdateMode::Normal;
    int nextListenerId_ = 1;
};

}  // namespace hx

HX_ENUM_NAMES(hx::EAnimatorUpdateMode, {hx::EAnimatorUpdateMode::Normal, "Normal"},
              {hx::EAnimatorUpdateMode::UnscaledTime, "UnscaledTime"});

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/RecordReader.h"

namespace hx {

class Animator;

// Code attached to a state of an animator: told when the state is entered, on every update
// while it plays and when it is left. Game code derives from it (delays before a state
// starts, random waits) and registers the type by name so recipes can attach it:
//   AnimatorStateBehaviours::Register<DelayBeforeStart>("DelayBeforeStart");
//   "behaviours": [{"type": "DelayBeforeStart", "delayMax": 0.5}]
class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    // The recipe's values of this behaviour.
    virtual void Configure(const RecordReader& /*values*/) {}
    virtual void OnStateEnter(Animator& /*animator*/) {}
    // deltaTime: the animator's clock (game or real time), before the animator's speed.
    virtual void OnStateUpdate(Animator& /*animator*/, float /*deltaTime*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
};

// Behaviour types by name, kept in the current engine's services so that each engine (and
// each test) has its own.
class AnimatorStateBehaviours {
public:
    using Maker = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;

    template <class T>
    static void Register(const std::string& type) {
        Add(type, [] { return std::make_unique<T>(); });
    }
    static void Add(const std::string& type, Maker make);
    // A new behaviour of that type, or null when the type is unknown.
    static std::unique_ptr<AnimatorStateBehaviour> Make(const std::string& type);

private:
    std::map<std::string, Maker> makers_;
    static AnimatorStateBehaviours& Instance();
};

}  // namespace hx

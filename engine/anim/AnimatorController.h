#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RecordReader.h"
#include "engine/tween/Ease.h"

namespace hx {

// What a motion track drives on its target: the local position as an offset from the
// target's rest position, the local scale, the local z rotation in degrees, the alpha or
// the colour of the target's IColored components (sprites, images, texts, canvas groups).
enum class EAnimatedProperty { Position, Scale, Rotation, Alpha, Color };

// One track of a state's procedural clip: from → to between start and end seconds of the
// state (end < 0: the state's length), eased. Without "from" the track starts from the
// value the target has when the state is entered.
struct AnimatorTrack {
    std::string target;  // path of a child ("Panel/Title"); empty: the animator's object
    EAnimatedProperty property = EAnimatedProperty::Scale;
    bool hasFrom = false;
    Vec3 from{};
    Vec3 to{};
    Color fromColor{};
    Color toColor{};
    float start = 0;
    float end = -1;
    EEase ease = EEase::Linear;
};

// A named moment of a state; listeners registered under the name are called once each time
// the state's time passes it.
struct AnimatorEvent {
    std::string name;
    float time = 0;
};

// An optional extra of a state, built by type name from the recipe (see
// AnimatorStateBehaviour); its values are handed over as they stand.
struct AnimatorBehaviourRecipe {
    std::string type;
    Json values;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // the clip's name; the state's name when not given
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTrack> motion;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorBehaviourRecipe> behaviours;
};

enum class EAnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    EAnimatorParameterType type = EAnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools: 0 or 1
};

// Trigger: the trigger is set (and is used up by the transition). If / IfNot: a bool is true
// or false. Greater / Less / Equals: a float or int compared with threshold.
enum class EConditionMode { Trigger, If, IfNot, Greater, Less, Equals };

struct AnimatorCondition {
    std::string parameter;
    EConditionMode mode = EConditionMode::Trigger;
    float threshold = 0;
};

// From a state, or from any state ("Any State"), to another when every condition holds;
// with an exit time, only once the state has played that share of its length (1: its end;
// in a looping state, at that point of a loop). A transition with an exit time and no
// conditions is taken when the time comes. Transitions are instant.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any State";
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // for "Any State" transitions
};

// The whole controller: states, parameters, transitions and the state entered first.
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when not given

    const AnimatorState* FindState(const std::string& name) const;
    // Problems a recipe can have: transitions to or from unknown states, an unknown default.
    std::string Validate() const;
};

void ReadRecord(const RecordReader& r, AnimatorTrack& out);
void ReadRecord(const RecordReader& r, AnimatorEvent& out);
void ReadRecord(const RecordReader& r, AnimatorBehaviourRecipe& out);
void ReadRecord(const RecordReader& r, AnimatorState& out);
void ReadRecord(const RecordReader& r, AnimatorParameter& out);
void ReadRecord(const RecordReader& r, AnimatorCondition& out);
void ReadRecord(const RecordReader& r, AnimatorTransition& out);
void ReadRecord(const RecordReader& r, AnimatorController& out);

}  // namespace hx

HX_ENUM_NAMES(hx::EAnimatedProperty, {hx::EAnimatedProperty::Position, "Position"},
              {hx::EAnimatedProperty::Scale, "Scale"},
              {hx::EAnimatedProperty::Rotation, "Rotation"},
              {hx::EAnimatedProperty::Alpha, "Alpha"}, {hx::EAnimatedProperty::Color, "Color"});
HX_ENUM_NAMES(hx::EAnimatorParameterType, {hx::EAnimatorParameterType::Trigger, "Trigger"},
              {hx::EAnimatorParameterType::Bool, "Bool"},
              {hx::EAnimatorParameterType::Float, "Float"},
              {hx::EAnimatorParameterType::Int, "Int"});
HX_ENUM_NAMES(hx::EConditionMode, {hx::EConditionMode::Trigger, "Trigger"},
              {hx::EConditionMode::If, "If"}, {hx::EConditionMode::IfNot, "IfNot"},
              {hx::EConditionMode::Greater, "Greater"}, {hx::EConditionMode::Less, "Less"},
              {hx::EConditionMode::Equals, "Equals"});

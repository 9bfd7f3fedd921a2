/*
 * Turns recipe records into the structs of an animation controller. Reading starts at the
 * controller and goes down through overloads of one function: states pull in their tracks, events
 * and behaviour recipes, transitions their conditions. Each reader checks what it can see in its
 * own record and reports problems through the reader; links by name between records are checked
 * last, once the whole controller is read.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

namespace hx {

namespace {

// A number (uniform: scale 2 → [2, 2, 2]; rotation and alpha use x) or [x, y] / [x, y, z].
bool ReadVector(const RecordReader& r, const char* key, EAnimatedProperty property, Vec3& out) {
    // An absent key is not reported here: the caller decides whether it is an error.
    if (!r.Has(key)) return false;
    const Json& j = r.node()[key];
    if (j.is_number()) {
        float v = j.get<float>();
        out = property == EAnimatedProperty::Scale ? Vec3{v, v, v} : Vec3{v, 0, 0};
        return true;
    }
    Vec3 v{};
    if (!r.Read(j, v, r.where().empty() ? key : r.where() + "." + key)) return false;
    // Two numbers leave z at 0, which would flatten the object, so a scale of [2, 3] becomes (2,
    // 3, 1).
    if (property == EAnimatedProperty::Scale && j.size() == 2) v.z = 1;
    out = v;
    return true;
}

}  // namespace

void ReadRecord(const RecordReader& r, AnimatorTrack& out) {
    r.Field("target", out.target).Required("property", out.property);
    r.Field("start", out.start).Field("end", out.end).Field("ease", out.ease);
    if (!r.Ok()) return;
    if (out.property == EAnimatedProperty::Color) {
        r.Required("to", out.toColor);
        if (r.Has("from")) {
            r.Field("from", out.fromColor);
            out.hasFrom = true;
        }
        // Colours fill their own pair of fields, so the number reading below is skipped.
        return;
    }
    if (!r.Has("to")) {
        r.Fail(r.where().empty() ? "to" : r.where() + ".to", "is missing");
        return;
    }
    ReadVector(r, "to", out.property, out.to);
    // False when "from" is absent, which makes the track start from the target's value on entry.
    out.hasFrom = ReadVector(r, "from", out.property, out.from);
}

void ReadRecord(const RecordReader& r, AnimatorEvent& out) {
    r.Required("name", out.name).Required("time", out.time);
}

void ReadRecord(const RecordReader& r, AnimatorBehaviourRecipe& out) {
    r.Required("type", out.type);
    // The whole node is kept, "type" included, for the behaviour to read later.
    out.values = r.node();
}

void ReadRecord(const RecordReader& r, AnimatorState& out) {
    r.Required("name", out.name).Field("clip", out.clip).Field("length", out.length);
    r.Field("speed", out.speed).Field("loop", out.loop).Field("motion", out.motion);
    r.Field("events", out.events).Field("behaviours", out.behaviours);
    if (out.clip.empty()) out.clip = out.name;
    // Zero is accepted. The check waits for a clean read so that it judges a length that was
    // really read.
    if (r.Ok() && out.length < 0) r.Fail(r.where() + ".length", "must not be negative");
}

void ReadRecord(const RecordReader& r, AnimatorParameter& out) {
    r.Required("name", out.name).Field("type", out.type);
    // Values are stored as floats, so a JSON true becomes 1 and false 0, whatever the declared
    // type.
    if (r.Has("default") && r.node()["default"].is_boolean()) {
        bool b = false;
        r.Field("default", b);
        out.defaultValue = b ? 1.0f : 0.0f;
    } else {
        r.Field("default", out.defaultValue);
    }
}

void ReadRecord(const RecordReader& r, AnimatorCondition& out) {
    r.Required("parameter", out.parameter)
        .Field("mode", out.mode)
        .Field("threshold", out.threshold);
}

void ReadRecord(const RecordReader& r, AnimatorTransition& out) {
    r.Required("from", out.from).Required("to", out.to).Field("conditions", out.conditions);
    r.Field("hasExitTime", out.hasExitTime).Field("exitTime", out.exitTime);
    r.Field("canTransitionToSelf", out.canTransitionToSelf);
    // Shorthands: "trigger": "Throw"; "bool": "Warning" with "value": true or false.
    std::string trigger, flag;
    // True by default, so "bool": "Warning" alone gives an If condition; adding "value": false
    // gives IfNot.
    bool value = true;
    r.Field("trigger", trigger).Field("bool", flag).Field("value", value);
    // Shorthands are appended to the listed conditions, so all of them must hold together.
    if (!trigger.empty()) out.conditions.push_back({trigger, EConditionMode::Trigger, 0});
    if (!flag.empty())
        out.conditions.push_back({flag, value ? EConditionMode::If : EConditionMode::IfNot, 0});
}

void ReadRecord(const RecordReader& r, AnimatorController& out) {
    r.Field("states", out.states).Field("parameters", out.parameters);
    r.Field("transitions", out.transitions).Field("defaultState", out.defaultState);
    // A half-read controller could lack states and yield misleading name errors, so it is not
    // validated.
    if (!r.Ok()) return;
    std::string problem = out.Validate();
    if (!problem.empty()) r.Fail(problem);
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    // The pointer goes into the vector and is valid only until states changes.
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Returns the first problem found, or an empty string when there is none.
std::string AnimatorController::Validate() const {
    std::set<std::string> names;
    for (auto& s : states)
        if (!names.insert(s.name).second) return "has two states named \"" + s.name + "\"";
    // The names must all be collected by now, since a state may be referred to before its place in
    // the list.
    if (!defaultState.empty() && !names.count(defaultState))
        return "names an unknown default state \"" + defaultState + "\"";
    for (auto& t : transitions) {
        // "Any State" is special only as a source; as a target it must be a real state's name.
        if (t.from != AnimatorTransition::kAnyState && !names.count(t.from))
            return "has a transition from an unknown state \"" + t.from + "\"";
        if (!names.count(t.to)) return "has a transition to an unknown state \"" + t.to + "\"";
    }
    return {};
}

}  // namespace hx

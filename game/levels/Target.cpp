/*
 * Turns a level's goal record into a link to its shared target kind, checking the name, the count
 * and the kind's file before anything is linked.
 */
#include "game/levels/Target.h"

#include "engine/core/Engine.h"
#include "engine/core/Records.h"

namespace hexpop {

// Returns a reference, so the empty case needs a static string that outlives the call.
const std::string& Target::Name() const {
    static const std::string none;
    return target ? target->name : none;
}

void ReadRecord(const hx::RecordReader& r, Target& out) {
    std::string name;
    r.Required("target", name).Field("count", out.count);
    if (!r.Ok()) return;
    const std::string field = r.where() + ".target";
    if (name.empty()) return r.Fail(field, "must name a target kind");
    if (out.count < 0) return r.Fail(r.where() + ".count", "must not be negative");
    auto& records = hx::Engine::Current().records();
    const std::string path = TargetScriptable::kFolder + name;
    if (!records.Exists(path))
        return r.Fail(field, "names an unknown target kind \"" + name + "\" (no " +
                                 records.FileFor(path) + ")");
    // The kind is linked last, so a failed read leaves out.target as it was.
    auto kind = records.Load<TargetScriptable>(path);
    if (!kind) return r.Fail(field, "target kind \"" + name + "\" could not be read");
    out.target = kind;
}

}  // namespace hexpop

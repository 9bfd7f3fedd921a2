#pragma once

#include <memory>
#include <string>

#include "engine/core/RecordReader.h"
#include "game/levels/TargetScriptable.h"

namespace hexpop {

// A goal of a level: a target kind and how many items of it the level asks for.
struct Target {
    std::shared_ptr<const TargetScriptable> target;
    int count = 0;

    // The kind's record name ("Targets/" + name), as the level file names it.
    const std::string& Name() const;
};

// {"target": "<target kind record name>", "count": n}; the kind must exist.
void ReadRecord(const hx::RecordReader& r, Target& out);

}  // namespace hexpop

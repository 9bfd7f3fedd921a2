#pragma once

#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A kind of target shared by many levels: record "Targets/<name>"
// (content/Targets/<name>.json). Its template names the item that counts for it.
struct TargetScriptable {
    static constexpr const char* kFolder = "Targets/";

    std::string name;  // the record's own name
    bool countFromField = false;
    std::string textForMenu;
    std::string Template;  // "template" in the record
    std::string animationTemplate;
    std::string uiIcon;
    int defaultCount = 10;
    // The star target kind (StarsTargetScriptable): counts stars rather than items.
    bool stars = false;

    bool IsDone(int count) const { return count < 1; }
};

void ReadRecord(const hx::RecordReader& r, TargetScriptable& out);

}  // namespace hexpop

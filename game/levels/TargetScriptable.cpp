/*
 * Fills a target kind from its record, taking the kind's name from the file when none is set:
 * content/Targets/Babies.json gives "Babies".
 */
#include "game/levels/TargetScriptable.h"

#include <filesystem>

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, TargetScriptable& out) {
    if (out.name.empty()) out.name = std::filesystem::path(r.file()).stem().string();
    r.Field("countFromField", out.countFromField).Field("textForMenu", out.textForMenu);
    r.Field("template", out.Template).Field("animationTemplate", out.animationTemplate);
    r.Field("uiIcon", out.uiIcon).Field("defaultCount", out.defaultCount);
    r.Field("stars", out.stars);
}

}  // namespace hexpop

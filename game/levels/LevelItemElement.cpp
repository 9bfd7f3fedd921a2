/*
 * Reads one layer from a record and fails it when the template name is empty, naming the field.
 */
#include "game/levels/LevelItemElement.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, LevelItemElement& out) {
    r.Required("Template", out.Template).Field("rotation", out.rotation);
    r.Field("sprite", out.sprite).Field("brushType", out.brushType);
    if (r.Ok() && out.Template.empty()) r.Fail(r.where() + ".Template", "must name a template");
}

}  // namespace hexpop

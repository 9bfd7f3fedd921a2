/*
 * Reads the power settings and their ball entries from a record, refusing a powerStep of zero or
 * less once everything else has read without error.
 */
#include "game/system/PowerSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, PowerSetting& out) {
    r.Field("power", out.power).Field("powerBallTemplate", out.powerBallTemplate);
}

void ReadRecord(const hx::RecordReader& r, PowerSettings& out) {
    r.Field("powerColorSettings", out.powerColorSettings).Field("powerStep", out.powerStep);
    if (r.Ok() && out.powerStep <= 0) r.Fail("powerStep", "must be positive");
}

}  // namespace hexpop

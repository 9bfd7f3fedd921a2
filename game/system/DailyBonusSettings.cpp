/*
 * Reads the daily rewards; each must name its resource, while count is optional.
 */
#include "game/system/DailyBonusSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, RewardSetting& out) {
    r.Required("resource", out.resource).Field("count", out.count);
}

void ReadRecord(const hx::RecordReader& r, DailyBonusSettings& out) {
    r.Field("rewards", out.rewards);
}

}  // namespace hexpop

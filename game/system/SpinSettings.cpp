/*
 * Reads the spin cost and the wheel's rewards from a record, where a reward's resource is the one
 * value marked as required.
 */
#include "game/system/SpinSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, RewardSettingSpin& out) {
    r.Required("resource", out.resource).Field("rewardVisualTemplate", out.rewardVisualTemplate);
    r.Field("count", out.count);
}

void ReadRecord(const hx::RecordReader& r, SpinSettings& out) {
    r.Field("costToSpin", out.costToSpin).Field("rewards", out.rewards);
}

}  // namespace hexpop

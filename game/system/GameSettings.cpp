/*
 * Fills the settings structs from a record, field by field, and then refuses values the game
 * cannot run with.
 */
#include "game/system/GameSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, GoMapAfter& out) {
    r.Field("skipMap", out.skipMap).Field("untilLevel", out.untilLevel);
}

void ReadRecord(const hx::RecordReader& r, GameSettings& out) {
    r.Field("MaxLife", out.MaxLife).Field("coins", out.coins);
    r.Field("refillLifeCost", out.refillLifeCost);
    r.Field("TotalTimeForRestLifeHours", out.TotalTimeForRestLifeHours);
    r.Field("TotalTimeForRestLifeMin", out.TotalTimeForRestLifeMin);
    r.Field("TotalTimeForRestLifeSec", out.TotalTimeForRestLifeSec);
    r.Field("continuePrice", out.continuePrice).Field("movesContinue", out.movesContinue);
    r.Field("timeContinue", out.timeContinue).Field("GoMapAfter", out.GoMapAfter);
    r.Field("openMenuPlay", out.openMenuPlay);
    r.Field("matchSettingsCount", out.matchSettingsCount);
    r.Field("privacyPolicyUrl", out.privacyPolicyUrl);
    r.Field("timeServiceHost", out.timeServiceHost);
    // Range checks run only after a clean read, so a field error is not followed by complaints
    // about other values.
    if (!r.Ok()) return;
    // The game divides by these and refills toward them.
    if (out.MaxLife < 1) return r.Fail("MaxLife", "must be at least 1");
    // Only the total counts, so single parts may be zero: 0 hours, 15 minutes and 0 seconds give
    // 900. Each failed check returns, so only the first is reported.
    if (out.RefillPeriodSeconds() <= 0)
        return r.Fail("TotalTimeForRestLifeHours",
                      "the refill period (hours, minutes, seconds) must be positive");
    if (out.matchSettingsCount < 2) return r.Fail("matchSettingsCount", "must be at least 2");
}

}  // namespace hexpop

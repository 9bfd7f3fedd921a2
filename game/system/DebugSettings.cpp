/*
 * Reads the shortcut settings; the record keys repeat the members' mixed capitalisation exactly.
 */
#include "game/system/DebugSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, DebugSettings& out) {
    r.Field("enableShortcuts", out.enableShortcuts).Field("Win", out.Win);
    r.Field("Lose", out.Lose).Field("OneMove", out.OneMove);
    r.Field("fillPowerUp", out.fillPowerUp).Field("Restart", out.Restart);
}

}  // namespace hexpop

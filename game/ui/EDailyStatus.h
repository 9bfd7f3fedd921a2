/*
 * Places a day's gift before, on or after the current tile.
 */
#pragma once

namespace hexpop {

enum class EDailyStatus { locked = 0, passed = 1, current = 2 };

}  // namespace hexpop

#pragma once

namespace hexpop {

// A grid slot: x is the column, y the row (row 0 at the top).
struct Vec2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2Int&) const = default;
};

}  // namespace hexpop

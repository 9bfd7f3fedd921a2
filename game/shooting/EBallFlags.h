/*
 * Holds a ball's state as one bit per flag, with operators that combine (|), mask (&) and invert
 * (~) without leaving the enum type. A new flag needs an unused power of two.
 */
#pragma once

#include <cstdint>

namespace hexpop {

// The state of a ball lives in these bits.
enum class EBallFlags : uint32_t {
    None = 0,
    Animating = 1,
    MarkedForMatch = 2,
    MarkConnected = 4,
    Falling = 8,
    MarkedForDestroy = 16,
    DirtyToCheckNeighbours = 32,
    Destroying = 64,
    Pinned = 128,
    Root = 256,
    IgnoreRaycast = 512,
};

constexpr EBallFlags operator|(EBallFlags a, EBallFlags b) {
    return static_cast<EBallFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr EBallFlags operator&(EBallFlags a, EBallFlags b) {
    return static_cast<EBallFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr EBallFlags operator~(EBallFlags a) {
    return static_cast<EBallFlags>(~static_cast<uint32_t>(a));
}
// A scoped enum does not convert to bool, so masks are tested here: (Pinned | Root) & Pinned is
// 128, hence true.
constexpr bool Any(EBallFlags a) {
    return static_cast<uint32_t>(a) != 0;
}

}  // namespace hexpop

#pragma once

#include <cstdint>

namespace hx {

// The callbacks the engine makes on every listed component each frame (or on focus and pause
// changes). A component is listed only in the phases its type overrides, so one without
// per-frame work costs nothing a frame.
enum class EPhase : uint8_t { FixedUpdate, Update, LateUpdate, ApplicationFocus, ApplicationPause };
inline constexpr int kPhaseCount = 5;
using PhaseMask = uint8_t;
constexpr PhaseMask PhaseBit(EPhase phase) {
    return static_cast<PhaseMask>(1u << static_cast<unsigned>(phase));
}

}  // namespace hx

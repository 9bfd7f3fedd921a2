#pragma once

#include <cstdint>

#include "engine/platform/TimeZone.h"

namespace hexpop {

// The client clock that stands in for the server time: a Unix time set once and advanced
// by the engine's real time since. Its state lives with the engine.
class ServerTimeTool {
public:
    struct State {
        double serverTimeSpanSeconds = 0;
        double realtimeSinceStartup = 0;
        double serverLoginTimeSpanSeconds = 0;
        double realtimeLoginSinceStartup = 0;
    };

    static void Set(double stss);
    static void SetLogin(double stss);
    static double ServerTimeSpanSeconds();
    // Rounded half to even; clamped to the 32-bit range.
    static int32_t ServerTimeSpanSecondsInt32();
    static double ServerLoginTimeSpanSeconds();
    static double realDeltaTimeSinceStartup();
    static double realDeltaLoginTimeSinceStartup();
    // 1970-01-01 00:00 UTC plus the seconds, as the device's local calendar time.
    static hx::TimeZone::LocalDate TimeSpanToDateTime(int64_t seconds);
    static const State& state();
};

}  // namespace hexpop

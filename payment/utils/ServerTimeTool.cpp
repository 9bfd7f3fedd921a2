/*
 * Keeps two running clocks, one for the server time and one for the login time. Each stores a time
 * in seconds with the engine's real time at that moment, and a reading adds the real time passed
 * since. A server time of 1000 set at real time 50 reads 1015 at 65.
 */
#include "payment/utils/ServerTimeTool.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"

namespace hexpop {

namespace {
ServerTimeTool::State& Mutable() {
    return hx::Service<ServerTimeTool::State>();
}
double Now() {
    return hx::Engine::Current().time().realtimeSinceStartup;
}
}  // namespace

const ServerTimeTool::State& ServerTimeTool::state() {
    return Mutable();
}

void ServerTimeTool::Set(double stss) {
    auto& s = Mutable();
    // Zero, negative and NaN values are ignored. A repeat of the stored value is too, since taking
    // a new reference time would set the running clock back to it.
    if (stss > 0 && stss != s.serverTimeSpanSeconds) {
        s.serverTimeSpanSeconds = stss;
        s.realtimeSinceStartup = Now();
    }
}

// Unlike Set, this takes every value and restarts the login clock on each call.
void ServerTimeTool::SetLogin(double stss) {
    auto& s = Mutable();
    s.serverLoginTimeSpanSeconds = stss;
    s.realtimeLoginSinceStartup = Now();
}

double ServerTimeTool::realDeltaTimeSinceStartup() {
    return Now() - Mutable().realtimeSinceStartup;
}
double ServerTimeTool::realDeltaLoginTimeSinceStartup() {
    return Now() - Mutable().realtimeLoginSinceStartup;
}

double ServerTimeTool::ServerTimeSpanSeconds() {
    return Mutable().serverTimeSpanSeconds + realDeltaTimeSinceStartup();
}

double ServerTimeTool::ServerLoginTimeSpanSeconds() {
    return Mutable().serverLoginTimeSpanSeconds + realDeltaLoginTimeSinceStartup();
}

int32_t ServerTimeTool::ServerTimeSpanSecondsInt32() {
    double v = std::nearbyint(ServerTimeSpanSeconds());  // default rounding: half to even
    // Written as a negation so that NaN ends here too, before the cast, which would be undefined
    // for it.
    if (!(v >= -2147483648.0)) return INT32_MIN;
    if (v > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

hx::TimeZone::LocalDate ServerTimeTool::TimeSpanToDateTime(int64_t seconds) {
    return hx::TimeZone::ToLocal(seconds);
}

}  // namespace hexpop

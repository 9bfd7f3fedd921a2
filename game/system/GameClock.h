#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace hexpop {

// The calendar clock of the game (daily bonus, time away). Interactive runs read the system
// clock; headless runs start at a fixed instant and advance with the engine's real time, so
// a simulation never depends on the day it runs. Tests may set their own clock.
class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static void SetNow(std::function<TimePoint()> now);

    struct Date {
        int year = 0, month = 0, day = 0;
        auto operator<=>(const Date&) const = default;
    };
    // The calendar date of an instant (local time when interactive, UTC when headless).
    static Date DateOf(TimePoint t);
    static Date Today() { return DateOf(Now()); }
    static Date AddDays(Date d, int days);
    // Dates as the game writes them, whatever the device's culture: "MM/dd/yyyy". Parse reads
    // that form, also followed by a time of day ("6/1/2024 12:00:00 AM", as a culture's
    // default date-and-time form writes it), and "yyyy-MM-dd" and "dd.MM.yyyy" with or
    // without a time.
    static std::string Format(Date d);
    static std::optional<Date> Parse(const std::string& text);

    // Instant written as "yyyy-MM-ddTHH:mm:ss.fffffffZ" (UTC) and read back.
    static std::string FormatRoundTrip(TimePoint t);
    // The same, as local time with its offset ("2024-06-01T14:30:05.2500000+02:00"); the
    // offset is the one local time had at t, or offsetSeconds when given.
    static std::string FormatRoundTripLocal(TimePoint t, std::optional<int> offsetSeconds = {});
    // Reads either form ("Z" or an offset) back to the same instant.
    static std::optional<TimePoint> ParseRoundTrip(const std::string& text);

    // The fixed start of headless runs: 2024-06-01T12:00:00Z.
    static TimePoint HeadlessEpoch();
};

}  // namespace hexpop

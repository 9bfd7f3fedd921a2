#include "tools/sandbox/WorldClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hexpop::sandbox {
namespace {

std::tm UtcParts(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // Fills a caller-owned struct, so concurrent calls do not share gmtime's static buffer.
    gmtime_r(&t, &parts);
    return parts;
}

// Rounds towards minus infinity, where plain division rounds towards zero. For -1 microsecond this
// gives second -1 and leaves 999999 micros, so the fraction stays between 0 and 999999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::int64_t WorldClock::NowMicros() const {
    const std::int64_t fixedValue = fixedMicros_.load();
    if (fixedValue >= 0) return fixedValue;
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WorldClock::Fix(std::int64_t unixMicros) {
    fixedMicros_.store(unixMicros < 0 ? 0 : unixMicros);
}
void WorldClock::Release() {
    fixedMicros_.store(-1);
}

std::string FormatUtcDatetime(std::int64_t unixMicros) {
    const std::int64_t seconds = FloorDiv(unixMicros, 1000000);
    const auto micros = static_cast<long>(unixMicros - seconds * 1000000);
    const std::tm parts = UtcParts(seconds);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06ld+00:00",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, micros);
    return buffer;
}

void UtcYearMonth(std::int64_t unixSeconds, int& year, int& month) {
    const std::tm parts = UtcParts(unixSeconds);
    year = parts.tm_year + 1900;
    month = parts.tm_mon + 1;
}

nlohmann::json WorldTimeAnswer(std::int64_t unixMicros, const std::string& clientIp) {
    const std::int64_t seconds = FloorDiv(unixMicros, 1000000);
    const std::tm parts = UtcParts(seconds);
    char week[8];
    // ISO 8601 week, so early January can belong to the previous year's last week: 2021-01-01
    // gives 53.
    std::strftime(week, sizeof week, "%V", &parts);
    const std::string datetime = FormatUtcDatetime(unixMicros);
    return {{"abbreviation", "UTC"},
            {"client_ip", clientIp},
            {"datetime", datetime},
            {"day_of_week", parts.tm_wday},
            {"day_of_year", parts.tm_yday + 1},
            {"dst", false},
            {"dst_from", nullptr},
            {"dst_offset", 0},
            {"dst_until", nullptr},
            {"raw_offset", 0},
            {"timezone", "Etc/UTC"},
            {"unixtime", seconds},
            {"utc_datetime", datetime},
            {"utc_offset", "+00:00"},
            {"week_number", std::atoi(week)}};
}

}  // namespace hexpop::sandbox

/*
 * Reads the local zone through the C library, so the offset in the display label is the one in
 * force now, daylight saving included, while the zone id beside it is looked up separately.
 */
#include "engine/platform/TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace hx::TimeZone {

int64_t LocalOffsetSeconds() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

std::string StandardName() {
    tzset();
    return tzname[0] ? tzname[0] : "UTC";
}

std::string DisplayName() {
    int64_t off = LocalOffsetSeconds();
    char sign = off < 0 ? '-' : '+';
    // The sign is taken off first: -12600 prints as (UTC-03:30), where dividing the negative value
    // would put a minus on both fields.
    if (off < 0) off = -off;
    char buf[32];
    std::snprintf(buf, sizeof buf, "(UTC%c%02d:%02d)", sign, static_cast<int>(off / 3600),
                  static_cast<int>(off % 3600 / 60));
    std::string id;
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        id = tz[0] == ':' ? tz + 1 : tz;
    } else {
        // A file that cannot be opened leaves id empty, and the label is then just the offset.
        std::ifstream in("/etc/timezone");
        std::getline(in, id);
    }
    return id.empty() ? buf : std::string(buf) + " " + id;
}

LocalDate ToLocal(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace hx::TimeZone

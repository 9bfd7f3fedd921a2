#pragma once

#include <cstdint>
#include <string>

namespace hx::TimeZone {

// Offset of local time from UTC now, in seconds (east positive).
int64_t LocalOffsetSeconds();
// Abbreviation of the local standard time ("CET", "UTC").
std::string StandardName();
// "(UTC+01:00) Europe/Paris": the offset in brackets, then the zone's id when known.
std::string DisplayName();
// Local calendar fields of a Unix time.
struct LocalDate {
    int year, month, day, hour, minute, second;
};
LocalDate ToLocal(int64_t unixSeconds);

}  // namespace hx::TimeZone

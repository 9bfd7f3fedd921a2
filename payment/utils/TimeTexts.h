#pragma once

#include <cstdint>
#include <string>

namespace hexpop {

// Timer and date texts of spans of seconds, and whole days of Unix times.
class TimeTexts {
public:
    static constexpr int hour_sec = 3600;
    static constexpr int day_sec = 86400;

    static std::string SecondsToTimeString(float sec);
    static std::string TimeSpanToIn24Hour(float ltime);
    static std::string TimeSpanToDate(float ltime);
    static std::string TimeSpanToFullDate(float ltime);
    static int64_t GetDayBySeconds(int64_t seconds) { return seconds / day_sec; }
    static int64_t GetDayInterval(int64_t s1, int64_t s2);
    static bool IsSameDay(int64_t s1, int64_t s2) { return GetDayInterval(s1, s2) == 0; }
};

}  // namespace hexpop

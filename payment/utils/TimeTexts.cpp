/*
 * Formats spans of seconds for timers and compares Unix times by day number. Fractions of a second
 * are floored away, so 59.9 shows as 59. The day formats fall back on TimeSpanToIn24Hour for spans
 * shorter than a day.
 */
#include "payment/utils/TimeTexts.h"

#include <cmath>

namespace hexpop {

namespace {

std::string Pad2(int64_t v) {
    return v < 10 && v >= 0 ? std::string("0").append(std::to_string(v)) : std::to_string(v);
}

}  // namespace

// Minutes are not wrapped into hours: 3725 seconds give "62:05".
std::string TimeTexts::SecondsToTimeString(float sec) {
    int64_t s = static_cast<int64_t>(std::floor(sec));
    return Pad2(s / 60) + ":" + Pad2(s % 60);
}

std::string TimeTexts::TimeSpanToIn24Hour(float ltime) {
    int64_t s = static_cast<int64_t>(std::floor(ltime));
    return Pad2(s / 3600) + ":" + Pad2(s % 3600 / 60) + ":" + Pad2(s % 60);
}

std::string TimeTexts::TimeSpanToDate(float ltime) {
    // From two days on only whole days are shown: 200000 seconds are "2 Days".
    if (ltime >= 172800)
        return std::to_string(static_cast<int64_t>(std::floor(ltime / day_sec))) + " Days";
    // Here 90000 seconds give "1Day1h", and less than an hour past the day gives "1 Day".
    if (ltime > 86400 && ltime < 172800) {
        int64_t hours = static_cast<int64_t>(std::floor((ltime - day_sec) / hour_sec));
        return hours < 1 ? "1 Day" : "1Day" + std::to_string(hours) + "h";
    }
    return TimeSpanToIn24Hour(ltime);
}

std::string TimeTexts::TimeSpanToFullDate(float ltime) {
    int64_t s = static_cast<int64_t>(std::floor(ltime));
    int64_t days = s / day_sec;
    if (days < 1) return TimeSpanToIn24Hour(ltime);
    // For 90061 seconds, one day leaves 3661, so the text is "1d:01:01:01".
    int64_t rest = s % day_sec;
    return std::to_string(days) + "d:" + Pad2(rest / 3600) + ":" + Pad2(rest % 3600 / 60) + ":" +
           Pad2(rest % 60);
}

// Counts day boundaries in UTC, not elapsed time: 86399 and 86400 are one second but one day
// apart. The order of the arguments does not matter.
int64_t TimeTexts::GetDayInterval(int64_t s1, int64_t s2) {
    int64_t d = GetDayBySeconds(s1) - GetDayBySeconds(s2);
    return d < 0 ? -d : d;
}

}  // namespace hexpop

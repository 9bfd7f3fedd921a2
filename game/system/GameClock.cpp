/*
 * Gives the game its current time and converts between instants, calendar dates and stored text.
 * Now prefers a clock set through SetNow, then the headless epoch plus the engine's real time,
 * then the system clock. DateOf uses the same headless test to choose its time zone, so Today
 * agrees with Now. The parsers return nullopt for text they cannot read and leave it to the caller
 * what a bad value means.
 */
#include "game/system/GameClock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"

namespace hexpop {

namespace {
struct ClockOverride {
    std::function<GameClock::TimePoint()> now;
};

bool Headless() {
    auto* engine = hx::Engine::CurrentOrNull();
    // Having no engine counts as headless; Now then adds 0 seconds to the epoch.
    return !engine || engine->config().headless;
}
}  // namespace

GameClock::TimePoint GameClock::HeadlessEpoch() {
    using namespace std::chrono;
    return sys_days{year{2024} / June / 1} + hours{12};
}

GameClock::TimePoint GameClock::Now() {
    auto* engine = hx::Engine::CurrentOrNull();
    // An override holding an empty function is passed over, so SetNow with an empty function
    // brings the normal clock back.
    if (auto* o = hx::FindService<ClockOverride>(); o && o->now) return o->now();
    if (Headless()) {
        double real = engine ? engine->time().realtimeSinceStartup : 0.0;
        // The engine's seconds are a double and have to be cast to the clock's own tick: 90.5
        // seconds gives 12:01:30.5 on the epoch's day.
        return HeadlessEpoch() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     std::chrono::duration<double>(real));
    }
    return std::chrono::system_clock::now();
}

void GameClock::SetNow(std::function<TimePoint()> now) {
    hx::Service<ClockOverride>().now = std::move(now);
}

GameClock::Date GameClock::DateOf(TimePoint t) {
    using namespace std::chrono;
    if (Headless()) {
        // floor rounds towards the earlier day, so instants before 1970 also land on their own
        // date.
        year_month_day ymd{floor<days>(t)};
        return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
    }
    std::time_t tt = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

GameClock::Date GameClock::AddDays(Date d, int n) {
    using namespace std::chrono;
    sys_days day =
        year_month_day{year{d.year}, month{unsigned(d.month)}, std::chrono::day{unsigned(d.day)}};
    // Day arithmetic on sys_days carries over months and leap years: 2024-03-01 with n = -1 gives
    // 2024-02-29.
    year_month_day out{day + days{n}};
    return {int(out.year()), int(unsigned(out.month())), int(unsigned(out.day()))};
}

std::string GameClock::Format(Date d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
    return buf;
}

namespace {
// The time of day that may follow a date: "H:mm[:ss]" and, in 12-hour cultures, " AM"/" PM".
bool IsTimeOfDay(const std::string& rest) {
    if (rest.empty()) return true;
    int h = 0, mi = 0, s = 0, used = 0;
    const char* text = rest.c_str();
    // %n is not counted in the result, so 3 means that all three numbers were read. It stores the
    // length used, which splits off the tail below: " 9:05:00 PM" uses 8 characters and leaves "
    // PM".
    if (std::sscanf(text, " %2d:%2d:%2d%n", &h, &mi, &s, &used) != 3) {
        used = 0;
        if (std::sscanf(text, " %2d:%2d%n", &h, &mi, &used) != 2) return false;
    }
    std::string tail = rest.substr(static_cast<size_t>(used));
    if (tail == " AM" || tail == " PM" || tail == " am" || tail == " pm") {
        // With a 12-hour mark the hour runs from 1 to 12, so both "0:30 AM" and "13:00 PM" are
        // refused.
        if (h < 1 || h > 12) return false;
        tail.clear();
    }
    if (!tail.empty() && tail != "Z") return false;
    // Second 60 is let through for leap seconds.
    return h <= 23 && mi <= 59 && s <= 60;
}

std::optional<GameClock::Date> ValidDate(int y, int m, int d) {
    using namespace std::chrono;
    // Month and day become unsigned below, so zero and negative values are turned away first.
    if (y < 1 || m < 1 || d < 1) return std::nullopt;
    year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
    // ok() knows the month lengths and leap years: 2023-02-29 is refused, 2024-02-29 is not.
    if (!ymd.ok()) return std::nullopt;
    return GameClock::Date{y, m, d};
}
}  // namespace

// Tries three layouts in turn, told apart by their separators. A layout that fits but names an
// impossible date ends the search: "13/1/2024" is read as month 13 and gives nullopt, not January
// 13.
std::optional<GameClock::Date> GameClock::Parse(const std::string& text) {
    int a = 0, b = 0, c = 0, used = 0;
    // The game's own form, "MM/dd/yyyy", also with the time that a culture's default
    // date-and-time form adds ("6/1/2024 12:00:00 AM").
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &a, &b, &c, &used) == 3 &&
        IsTimeOfDay(text.substr(static_cast<size_t>(used))))
        return ValidDate(c, a, b);
    // "yyyy-MM-dd", as some cultures and the round-trip form write it.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &a, &b, &c, &used) == 3) {
        std::string rest = text.substr(static_cast<size_t>(used));
        // IsTimeOfDay skips white space before the hour but not a letter.
        if (!rest.empty() && rest[0] == 'T') rest[0] = ' ';
        // The fraction is cut off together with what follows it: " 12:00:00.5Z" becomes "
        // 12:00:00".
        if (const size_t dot = rest.find('.'); dot != std::string::npos) rest.erase(dot);
        if (IsTimeOfDay(rest)) return ValidDate(a, b, c);
    }
    // "dd.MM.yyyy", the day-first dotted form.
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%n", &a, &b, &c, &used) == 3 &&
        IsTimeOfDay(text.substr(static_cast<size_t>(used))))
        return ValidDate(c, b, a);
    return std::nullopt;
}

namespace {
// "yyyy-MM-ddTHH:mm:ss.fffffff" of a time point read as a wall clock, then the suffix.
std::string RoundTripText(GameClock::TimePoint wall, const std::string& suffix) {
    using namespace std::chrono;
    auto dp = floor<days>(wall);
    year_month_day ymd{dp};
    hh_mm_ss hms{duration_cast<nanoseconds>(wall - dp)};
    // Seven digits of 100 ns each: a quarter second is 250000000 ns, so 2500000 ticks.
    long ticks = static_cast<long>(hms.subseconds().count() / 100);  // 100 ns ticks
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07ld%s", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()), ticks, suffix.c_str());
    return buf;
}
}  // namespace

std::string GameClock::FormatRoundTrip(TimePoint t) {
    return RoundTripText(t, "Z");
}

std::string GameClock::FormatRoundTripLocal(TimePoint t, std::optional<int> offsetSeconds) {
    int offset = 0;
    if (offsetSeconds) {
        offset = *offsetSeconds;
    } else {
        std::time_t seconds = std::chrono::system_clock::to_time_t(t);
        std::tm local{};
        if (localtime_r(&seconds, &local)) offset = static_cast<int>(local.tm_gmtoff);
    }
    // The sign is printed apart, so hours and minutes come from the absolute value: -19800 seconds
    // is 330 minutes, written "-05:30".
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    // RoundTripText does no zone conversion, so the instant is shifted by the offset to make it
    // print local wall time.
    return RoundTripText(t + std::chrono::seconds(offset), suffix);
}

std::optional<GameClock::TimePoint> GameClock::ParseRoundTrip(const std::string& text) {
    int y, mo, d, h, mi, s, used = 0;
    long ticks = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%7ld%n", &y, &mo, &d, &h, &mi, &s,
                    &ticks, &used) != 7)
        return std::nullopt;
    // "Z", or the offset of local time: "+02:00", "-05:30".
    const std::string suffix = text.substr(static_cast<size_t>(used));
    int offset = 0;
    if (suffix != "Z") {
        int oh = 0, om = 0, tail = 0;
        // %2d also accepts a single digit, so the length read is checked too: "+02:0x" has six
        // characters, but only four are read after the sign.
        if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') || suffix[3] != ':' ||
            std::sscanf(suffix.c_str() + 1, "%2d:%2d%n", &oh, &om, &tail) != 2 || tail != 5 ||
            oh > 14 || om > 59)
            return std::nullopt;
        offset = (oh * 3600 + om * 60) * (suffix[0] == '-' ? -1 : 1);
    }
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    // Wall time minus its offset is UTC: 14:30:05 with "+02:00" has offset 7200 and gives
    // 12:30:05. The fraction counts 100 ns ticks, hence the factor 100.
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} - seconds{offset} +
           duration_cast<system_clock::duration>(nanoseconds{ticks * 100});
}

}  // namespace hexpop

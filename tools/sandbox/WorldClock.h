#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace hexpop::sandbox {

// The sandbox's notion of now: the system clock, or a fixed instant tests set so answers
// (time stamps, expiry checks, the world-time reply) are reproducible.
class WorldClock {
public:
    std::int64_t NowMicros() const;
    std::int64_t NowSeconds() const { return NowMicros() / 1000000; }
    void Fix(std::int64_t unixMicros);
    void Release();
    bool fixed() const { return fixedMicros_.load() >= 0; }

private:
    std::atomic<std::int64_t> fixedMicros_{-1};
};

// "yyyy-MM-ddTHH:mm:ss.ffffff+00:00" in UTC.
std::string FormatUtcDatetime(std::int64_t unixMicros);
void UtcYearMonth(std::int64_t unixSeconds, int& year, int& month);

// The world-time service's answer for "Etc/UTC".
nlohmann::json WorldTimeAnswer(std::int64_t unixMicros, const std::string& clientIp);

}  // namespace hexpop::sandbox

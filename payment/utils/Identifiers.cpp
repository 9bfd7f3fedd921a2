/*
 * Makes the ids that mark a player and an order. The player's number is read from the preferences,
 * or drawn and saved there on first use. Order ids join the local date, the local time stamp, a
 * random number and the user id passed in, which GenerateOrderId does not look up itself.
 */
#include "payment/utils/Identifiers.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/TimeZone.h"
#include "engine/prefs/Prefs.h"

namespace hexpop {

int Identifiers::GetUserId() {
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    const int stored = prefs.GetInt(UserIdKey, 0);
    // Zero is what a missing key reads as, so zero or less means that no number has been drawn
    // yet.
    if (stored > 0) return stored;
    // Drawn from the system's entropy, not the game's seeded generator: two installs playing
    // the same seed must not share a number (and the game's draws stay as they were).
    std::random_device device;
    // The range starts at 1 so that the number passes the stored > 0 test on later calls.
    std::uniform_int_distribution<int> pick(1, std::numeric_limits<int32_t>::max());
    const int id = pick(device);
    prefs.SetInt(UserIdKey, id);
    prefs.Save();
    return id;
}

std::string Identifiers::GetTimeStamp() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return std::to_string(utcMs + hx::TimeZone::LocalOffsetSeconds() * 1000);
}

std::string Identifiers::GenerateOrderId(int userId) {
    using namespace std::chrono;
    int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    auto d = hx::TimeZone::ToLocal(now);
    // Month and day are not padded, so 7 March 2024 starts the id with "2024-3-7".
    std::string date =
        std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
    int random = hx::Engine::Current().random().Range(100000, 999999);
    return date + "-" + GetTimeStamp() + "-" + std::to_string(random) + "-" +
           std::to_string(userId);
}

std::string Identifiers::CreateRandomIds(int count) {
    std::string out;
    if (count < 1) return out;
    auto& random = hx::Engine::Current().random();
    // The bound matches the 36 characters of DistinctIdTable, whose indices run from 0 to 35;
    // change both together.
    for (int i = 0; i < count; ++i) out += DistinctIdTable[random.Range(0, 36)];
    return out;
}

}  // namespace hexpop

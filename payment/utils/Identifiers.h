#pragma once

#include <string>

namespace hexpop {

// Identifiers sent to the servers: the user, local time stamps, order ids, random ids.
class Identifiers {
public:
    static constexpr const char* DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";

    // This install's player number for the pay center: a positive 32-bit number drawn once
    // and kept in the preferences ("AppUserId"), so that players' orders stay apart.
    static constexpr const char* UserIdKey = "AppUserId";
    static int GetUserId();
    // Milliseconds since 1970 on the local clock (UTC plus the zone's offset).
    static std::string GetTimeStamp();
    static std::string GenerateOrderId(int userId);
    static std::string CreateRandomIds(int count);
};

}  // namespace hexpop

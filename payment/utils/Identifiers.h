#pragma once

#include <string>

namespace hexpop {

// Identifiers sent to the servers: the user, local time stamps, order ids, random ids.
class Identifiers {
public:
    static constexpr const char* DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";

    static int GetUserId() { return 15000; }
    // Milliseconds since 1970 on the local clock (UTC plus the zone's offset).
    static std::string GetTimeStamp();
    static std::string GenerateOrderId(int userId);
    static std::string CreateRandomIds(int count);
};

}  // namespace hexpop

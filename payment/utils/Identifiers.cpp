#include "payment/utils/Identifiers.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/TimeZone.h"

namespace hexpop {

std::string Identifiers::GetTimeStamp() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return std::to_string(utcMs + hx::TimeZone::LocalOffsetSeconds() * 1000);
}

std::string Identifiers::GenerateOrderId(int userId) {
    using namespace std::chrono;
    int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    auto d = hx::TimeZone::ToLocal(now);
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
    for (int i = 0; i < count; ++i) out += DistinctIdTable[random.Range(0, 36)];
    return out;
}

}  // namespace hexpop

/*
 * Counts requests per path in one map, with each method taking the same mutex so that server
 * threads can count while others read.
 */
#include "tools/sandbox/RequestStats.h"

namespace hexpop::sandbox {

void RequestStats::Count(const std::string& path) {
    std::lock_guard lock(mutex);
    ++counts[path];
}

int RequestStats::Get(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

int RequestStats::Total() const {
    std::lock_guard lock(mutex);
    int total = 0;
    for (const auto& [path, n] : counts) total += n;
    return total;
}

void RequestStats::Clear() {
    std::lock_guard lock(mutex);
    counts.clear();
}

// Sums under its own lock instead of calling Total(): std::mutex is not recursive, so locking it
// again here would deadlock.
nlohmann::json RequestStats::ToJson() const {
    std::lock_guard lock(mutex);
    nlohmann::json requests = nlohmann::json::object();
    int total = 0;
    for (const auto& [path, n] : counts) {
        requests[path] = n;
        total += n;
    }
    return {{"requests", requests}, {"total", total}};
}

}  // namespace hexpop::sandbox

#include "tools/sandbox/RequestStats.h"

namespace hexpop::sandbox {

void RequestStats::Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
}

int RequestStats::Get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int RequestStats::Total() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, n] : counts_) total += n;
    return total;
}

void RequestStats::Clear() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

nlohmann::json RequestStats::ToJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json requests = nlohmann::json::object();
    int total = 0;
    for (const auto& [path, n] : counts_) {
        requests[path] = n;
        total += n;
    }
    return {{"requests", requests}, {"total", total}};
}

}  // namespace hexpop::sandbox

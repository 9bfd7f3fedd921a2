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

void RequestStats::CountEnvelope(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++envelopes_[path];
}

int RequestStats::Envelopes(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = envelopes_.find(path);
    return it == envelopes_.end() ? 0 : it->second;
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
    envelopes_.clear();
}

nlohmann::json RequestStats::ToJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json requests = nlohmann::json::object();
    int total = 0;
    for (const auto& [path, n] : counts_) {
        requests[path] = n;
        total += n;
    }
    nlohmann::json opened = nlohmann::json::object();
    for (const auto& [path, n] : envelopes_) opened[path] = n;
    return {{"requests", requests}, {"total", total}, {"envelopes", opened}};
}

}  // namespace hexpop::sandbox

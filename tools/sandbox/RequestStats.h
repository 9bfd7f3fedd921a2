#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace hexpop::sandbox {

// Requests seen per path, so tests can count retries exactly, and how many of them came in
// an encrypted envelope that opened.
class RequestStats {
public:
    void Count(const std::string& path);
    int Get(const std::string& path) const;
    void CountEnvelope(const std::string& path);
    int Envelopes(const std::string& path) const;
    int Total() const;
    void Clear();
    nlohmann::json ToJson() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::map<std::string, int> envelopes_;
};

}  // namespace hexpop::sandbox

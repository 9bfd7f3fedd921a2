#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tools/sandbox/RequestParams.h"

namespace hexpop::sandbox {

// Tells a client's retry from a replay. A signed request's "timestamp" must lie within a
// window of the sandbox clock; a pay-center nonce names one request: the same nonce with the
// same parameters (a retry, whose time stamp and signature may be fresh) is answered as the
// first time, the same nonce with other parameters is refused. Nonces are kept for twice the
// window, so one is never taken as new while its request's time stamp would still pass.
class ReplayGuard {
public:
    static constexpr std::size_t kMostNonces = 100000;

    explicit ReplayGuard(std::int64_t windowSeconds) : window_(windowSeconds) {}

    // Why the request's time stamp is refused, or nothing when it lies within the window.
    std::optional<std::string> CheckTimestamp(const ParamList& params, std::int64_t now) const;

    enum class ENonce { New, Retry, Reused };
    struct NonceUse {
        ENonce use = ENonce::New;
        int status = 0;      // for a retry: the first answer's HTTP status (0 while it is made)
        std::string answer;  // and its body
    };
    // Takes the nonce for these parameters, or tells what it was used for before.
    NonceUse UseNonce(const std::string& nonce, const ParamList& params, std::int64_t now);
    // The answer given to the request of that nonce, for its retries.
    void Answered(const std::string& nonce, int status, const std::string& answer);

    void Clear();

private:
    struct Entry {
        std::string fingerprint;
        int status = 0;
        std::string answer;
        std::int64_t seen = 0;
    };
    void Expire(std::int64_t now);

    std::int64_t window_;
    std::mutex mutex_;
    std::map<std::string, Entry> nonces_;
    std::deque<std::pair<std::int64_t, std::string>> order_;  // (seen, nonce), oldest first
};

}  // namespace hexpop::sandbox

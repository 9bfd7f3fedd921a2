#include "tools/sandbox/ReplayGuard.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "tools/sandbox/SandboxCrypto.h"

namespace hexpop::sandbox {
namespace {

// The parameters that make a request what it is: all but the time stamp and the signature,
// which a retry renders afresh.
std::string Fingerprint(const ParamList& params) {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& [k, v] : params)
        if (k != "timestamp" && k != "signature") kept.emplace_back(k, v);
    std::sort(kept.begin(), kept.end());
    std::string text;
    for (const auto& [k, v] : kept) {
        text += std::to_string(k.size()) + ":" + k + std::to_string(v.size()) + ":" + v;
    }
    return Sha1Hex(text);
}

}  // namespace

std::optional<std::string> ReplayGuard::CheckTimestamp(const ParamList& params,
                                                       std::int64_t now) const {
    const std::string* text = FindParam(params, "timestamp");
    if (text == nullptr) return "a signed request needs a timestamp";
    std::int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    if (ec != std::errc() || end != text->data() + text->size())
        return "timestamp is not a whole number of seconds";
    if (seconds < now - window_ || seconds > now + window_)
        return "timestamp is more than " + std::to_string(window_) + " s from the server's time";
    return std::nullopt;
}

ReplayGuard::NonceUse ReplayGuard::UseNonce(const std::string& nonce, const ParamList& params,
                                            std::int64_t now) {
    const std::string fingerprint = Fingerprint(params);
    std::lock_guard lock(mutex_);
    Expire(now);
    if (auto it = nonces_.find(nonce); it != nonces_.end()) {
        if (it->second.fingerprint != fingerprint) return {ENonce::Reused, 0, {}};
        return {ENonce::Retry, it->second.status, it->second.answer};
    }
    nonces_[nonce] = {fingerprint, 0, {}, now};
    order_.emplace_back(now, nonce);
    return {ENonce::New, {}};
}

void ReplayGuard::Answered(const std::string& nonce, int status, const std::string& answer) {
    std::lock_guard lock(mutex_);
    if (auto it = nonces_.find(nonce); it != nonces_.end() && it->second.status == 0) {
        it->second.status = status;
        it->second.answer = answer;
    }
}

void ReplayGuard::Clear() {
    std::lock_guard lock(mutex_);
    nonces_.clear();
    order_.clear();
}

void ReplayGuard::Expire(std::int64_t now) {
    // The clock can be set back by a test; then the oldest are whatever came first.
    while (!order_.empty() &&
           (order_.front().first < now - 2 * window_ || order_.size() > kMostNonces)) {
        const auto& [seen, nonce] = order_.front();
        if (auto it = nonces_.find(nonce); it != nonces_.end() && it->second.seen == seen)
            nonces_.erase(it);
        order_.pop_front();
    }
}

}  // namespace hexpop::sandbox

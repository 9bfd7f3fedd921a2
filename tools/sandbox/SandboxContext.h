#pragma once

#include <atomic>
#include <string>

#include "tools/sandbox/FaultTable.h"
#include "tools/sandbox/OrderLedger.h"
#include "tools/sandbox/ReplayGuard.h"
#include "tools/sandbox/RequestStats.h"
#include "tools/sandbox/SandboxConfig.h"
#include "tools/sandbox/WorldClock.h"

namespace hexpop::sandbox {

// State shared by the sandbox's services for the life of one server.
struct SandboxContext {
    explicit SandboxContext(SandboxConfig cfg)
        : config(std::move(cfg)), ledger(config.db), replays(config.requestWindowSeconds) {}

    SandboxConfig config;
    OrderLedger ledger;
    ReplayGuard replays;
    FaultTable faults;
    RequestStats stats;
    WorldClock clock;
    std::string baseUrl;  // "http://127.0.0.1:PORT", set once bound

    // Unique, unguessable order numbers: a running count plus a random tail.
    std::string NewOrderNo(const std::string& prefix) {
        return prefix + std::to_string(++orderCount_) + RandomTail();
    }

    // Address of a hosted page's end: it carries the marker the client watches for.
    std::string ReturnUrl(const std::string& marker, const std::string& orderNo) const;
    std::string PageUrl(const std::string& page, const std::string& orderNo) const;

private:
    static std::string RandomTail();
    std::atomic<int> orderCount_{0};
};

std::string UrlEncode(const std::string& text);

}  // namespace hexpop::sandbox

#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/FaultTable.h"

namespace hexpop::sandbox {

struct SandboxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a card number makes the pay center do; any other valid card goes through 3-D Secure.
enum class ECardOutcome { ThreeDSecure, Complete, Decline, Browser, WaitForm };

struct SandboxConfig {
    std::string bindAddress = "127.0.0.1";
    int port = 0;
    std::string db = ":memory:";

    // Secrets: read from the config file only, never logged.
    std::string authKey;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    std::string messageEncryptKey;

    std::string successMarker = "hexpop-pay-success";
    std::string cancelMarker = "hexpop-pay-cancel";
    std::string failedMarker = "hexpop-pay-failed";
    std::string threeDSecureCode = "123456";

    long long startCoins = 0;
    // Packages of "charge/mall", each a record the clients read as a Commodity.
    nlohmann::json commodities = nlohmann::json::array();
    // The coin shop's packages (id = their coins): sold like the commodities, not listed.
    nlohmann::json shopPackages = nlohmann::json::array();
    std::map<std::string, ECardOutcome> testCards;

    std::vector<FaultRule> faults;  // active from the start
    bool logRequests = false;       // one line per request: method, path, status
    int requestDeadlineMs = 5000;   // a request must arrive whole within this
    // A signed request's time stamp may be this far from the sandbox clock, either way.
    std::int64_t requestWindowSeconds = 900;
};

// Reads a config file; a missing or broken file, a missing secret or a key of the wrong
// length is a SandboxError that names the file and the field.
SandboxConfig LoadSandboxConfig(const std::string& path);
SandboxConfig SandboxConfigFromJson(const nlohmann::json& doc, const std::string& origin);

// Checks what the server needs before it binds: loopback address, AES key lengths.
void ValidateSandboxConfig(const SandboxConfig& config);

// The package with this id (listed or the shop's), or nullptr.
const nlohmann::json* FindCommodity(const SandboxConfig& config, int id);
// The coins a package credits.
long long CommodityCoins(const nlohmann::json& commodity);

}  // namespace hexpop::sandbox

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hexpop::sandbox {

enum class EFaultMode { None, Delay, Drop, Http500, Malformed, BadSign };

struct FaultRule {
    std::string path;  // request path, e.g. "/api/charge/mall"; a trailing "*" matches a prefix
    EFaultMode mode = EFaultMode::None;
    int ms = 0;     // delay length
    int count = 0;  // requests it affects before it clears itself; 0 = until cleared
};

std::optional<EFaultMode> FaultModeByName(std::string_view name);
const char* FaultModeName(EFaultMode mode);

// "PATH=MODE[:ARG]" of the command line; ARG is the delay in ms for "delay" (which takes an
// optional second ":COUNT") and the count for the other modes. Throws SandboxError.
FaultRule ParseFaultArgument(std::string_view text);
// {"path", "mode", "ms", "count"} of the admin endpoint. Throws SandboxError.
FaultRule FaultFromJson(const nlohmann::json& doc);

// Faults per path, consumed one request at a time; safe to use from the server's threads.
class FaultTable {
public:
    void Set(const FaultRule& rule);  // mode None clears the path
    void Clear();
    // The fault this request meets, counting it against the fault's budget.
    std::optional<FaultRule> Take(const std::string& path);
    nlohmann::json ToJson() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, FaultRule> faults_;
};

}  // namespace hexpop::sandbox

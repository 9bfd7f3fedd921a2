#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sandbox/SandboxConfig.h"

namespace hexpop::testsupport {

// The shipped sandbox configuration for a server inside the test: its ledger in memory and a
// port the system picks, so test programs running at once never share either.
inline sandbox::SandboxConfig InProcessSandboxConfig() {
    auto config = sandbox::LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    config.db = ":memory:";
    config.port = 0;
    return config;
}

// The shipped payment configuration with the address replaced (and other keys changed), as a
// file of its own.
inline std::string WritePaymentConfig(const std::string& baseUrl, const std::string& name,
                                      const nlohmann::json& changes = nlohmann::json::object()) {
    std::ifstream in(HEXPOP_SOURCE_DIR "/config/payment.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    doc["payCenterUrl"] = baseUrl;
    doc.update(changes);
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << doc.dump(2);
    return path;
}

}  // namespace hexpop::testsupport

#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hexpop::testsupport {

// A fresh engine over a content folder, the shipped one unless given, with the console quiet.
inline std::unique_ptr<hx::Engine> QuietEngine(const std::string& contentDir = HEXPOP_CONTENT_DIR) {
    hx::Log::SetConsole(false);
    hx::EngineConfig config;
    config.contentDir = contentDir;
    return std::make_unique<hx::Engine>(config);
}

}  // namespace hexpop::testsupport

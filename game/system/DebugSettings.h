#pragma once

#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

// Development shortcuts of the level manager; keys by input key name ("w", "space").
struct DebugSettings {
    static constexpr const char* kPath = "Settings/DebugSettings";
    bool enableShortcuts = true;
    std::string Win;
    std::string Lose;
    std::string OneMove;
    std::string fillPowerUp;
    std::string Restart;
};

void ReadRecord(const hx::RecordReader& r, DebugSettings& out);

}  // namespace hexpop

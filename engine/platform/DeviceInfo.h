#pragma once

#include <string>

namespace hx {

// What the game may tell a server about the device it runs on.
namespace DeviceInfo {

// The system language by its enumeration name ("English", "ChineseSimplified", ...).
std::string SystemLanguageName();
std::string OperatingSystem();  // "Linux 6.1.0 x86_64"
std::string DeviceModel();
std::string PlatformName();  // the run-time platform's enumeration name
std::string EngineVersion();
std::string AppVersion();

}  // namespace DeviceInfo
}  // namespace hx

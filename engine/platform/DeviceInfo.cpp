/*
 * Describes the device and the build from the locale variables, uname, a sysfs file and fixed
 * strings. The functions share no state, and those that query the system fall back to a fixed
 * answer when it tells them nothing.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace hx::DeviceInfo {

std::string SystemLanguageName() {
    static const std::map<std::string, std::string> kNames = {
        {"ar", "Arabic"},  {"de", "German"},    {"en", "English"},    {"es", "Spanish"},
        {"fr", "French"},  {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"nl", "Dutch"},   {"pl", "Polish"},    {"pt", "Portuguese"}, {"ru", "Russian"},
        {"th", "Thai"},    {"tr", "Turkish"},   {"vi", "Vietnamese"}, {"id", "Indonesian"},
        {"sv", "Swedish"}, {"uk", "Ukrainian"}, {"el", "Greek"},      {"he", "Hebrew"},
    };
    // A variable that is set but empty counts as unset, and the first one with text wins.
    const char* env = std::getenv("LC_ALL");
    if (!env || !*env) env = std::getenv("LC_MESSAGES");
    if (!env || !*env) env = std::getenv("LANG");
    std::string lang = env ? env : "";
    // Chinese needs the region as well: "zh_TW.UTF-8" is Traditional, "zh_CN.UTF-8" Simplified.
    if (lang.rfind("zh", 0) == 0)
        return lang.find("TW") != std::string::npos || lang.find("HK") != std::string::npos
                   ? "ChineseTraditional"
                   : "ChineseSimplified";
    // "de_DE.UTF-8" is looked up as "de". Locales such as "C" match nothing and give English.
    auto it = kNames.find(lang.substr(0, 2));
    return it == kNames.end() ? "English" : it->second;
}

std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string DeviceModel() {
    // Machines without DMI data lack this file and end up as "PC".
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model) && !model.empty()) return model;
    return "PC";
}

std::string PlatformName() {
    return "LinuxPlayer";
}
std::string EngineVersion() {
    return "hx-0.1";
}
std::string AppVersion() {
    return "0.1";
}

}  // namespace hx::DeviceInfo

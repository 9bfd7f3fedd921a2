/*
 * Passes the layer's messages on to the engine log. The three level methods forward the text
 * unchanged, while the colour methods go through Coloured, which wraps it in colour tags. A colour
 * does not change the level: Red still logs as info, so use LogError for a message that must count
 * as an error.
 */
#include "payment/utils/DebugLog.h"

#include "engine/core/Log.h"

namespace hexpop {

namespace {
void Coloured(const char* colour, const std::string& text) {
    hx::Log::Info(std::string("<color=") + colour + ">" + text + "</color>");
}
}  // namespace

void DebugLog::Log(const std::string& text) {
    hx::Log::Info(text);
}
void DebugLog::LogWarning(const std::string& text) {
    hx::Log::Warning(text);
}
void DebugLog::LogError(const std::string& text) {
    hx::Log::Error(text);
}
void DebugLog::Red(const std::string& text) {
    Coloured("red", text);
}
void DebugLog::Yellow(const std::string& text) {
    Coloured("yellow", text);
}
void DebugLog::Green(const std::string& text) {
    Coloured("green", text);
}
void DebugLog::Blue(const std::string& text) {
    Coloured("blue", text);
}
void DebugLog::Orange(const std::string& text) {
    Coloured("orange", text);
}
void DebugLog::Purple(const std::string& text) {
    Coloured("purple", text);
}
void DebugLog::Black(const std::string& text) {
    Coloured("black", text);
}
void DebugLog::Grey(const std::string& text) {
    Coloured("grey", text);
}

}  // namespace hexpop

/*
 * Offers static logging calls together with colour tags for lines that are put together by hand.
 * Such a line is an opening tag, the text and then End, and is passed to one of the level methods.
 * The colour methods add both tags themselves, so their text needs none.
 */
#pragma once

#include <string>

namespace hexpop {

// The layer's logging front: levels and the colour tags of its lines.
class DebugLog {
public:
    // Closes whichever of the opening tags below was used, so one constant serves them all.
    static constexpr const char* End = "</color>";
    static constexpr const char* HttpRequest = "<color=#00C4FDFF>";
    static constexpr const char* HttpResponse = "<color=#8D6DFFFF>";
    static constexpr const char* HttpWarning = "<color=yellow>";
    static constexpr const char* HttpError = "<color=orange>";
    static constexpr const char* Deposit = "<color=purple>";
    static constexpr const char* DepositWarning = "<color=yellow>";
    static constexpr const char* DepositError = "<color=orange>";
    static constexpr const char* Unused = "<color=#F5D9FEFF>";

    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    static void Red(const std::string& text);
    static void Yellow(const std::string& text);
    static void Green(const std::string& text);
    static void Blue(const std::string& text);
    static void Orange(const std::string& text);
    static void Purple(const std::string& text);
    static void Black(const std::string& text);
    static void Grey(const std::string& text);
};

}  // namespace hexpop

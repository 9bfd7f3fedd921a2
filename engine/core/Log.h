#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

enum class ELogLevel { Info, Warning, Error };

struct LogEntry {
    ELogLevel level;
    std::string text;  // as logged, rich-text tags included
};

// The engine's log. Lines go to the console (colour tags turned into terminal colours or
// dropped), optionally to a file, to memory for tests, and to listeners such as the
// headless driver. Thread-safe, though everything logs from the main thread in practice.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(ELogLevel level, std::string_view text);

    // Console output: on by default; tests and the headless driver turn it off.
    static void SetConsole(bool enabled);
    static void SetConsoleColours(bool enabled);
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Memory capture for tests.
    static void StartCapture();
    static std::vector<LogEntry> StopCapture();
    static std::vector<LogEntry> Captured();

    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Removes <color=...>, </color>, <size=...>, </size>, <b>, <i> tags.
    static std::string StripTags(std::string_view text);
    // Turns colour tags into ANSI escape sequences and drops the rest.
    static std::string ToAnsi(std::string_view text);
};

const char* LogLevelName(ELogLevel level);

}  // namespace hx

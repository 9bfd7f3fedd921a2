/*
 * Formats log lines and hands them to the console, a file, a memory buffer and listeners, with the
 * settings for these held in one mutex-guarded state. Write does the output under the lock but
 * calls listeners after releasing it, so that they can use the log themselves. Rich-text tags are
 * recognised in one place, shared by stripping and terminal colouring; captured entries and
 * listeners get the text with its tags intact.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

namespace hx {

namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    bool colours = false;
    std::ofstream file;
    bool capturing = false;
    std::vector<LogEntry> captured;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
    bool inListener = false;
};

// Built on first use, so logging works even from other static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

// Accepts an opening or closing tag at i and sets end just past its '>'. For "<color=red>" at 0,
// the body is "color=red" and end becomes 11; "<bold>" fails because an 'o' follows the "b". On
// failure end is left alone and the '<' stays ordinary text.
bool IsTagStart(std::string_view s, size_t i, size_t& end) {
    if (s[i] != '<') return false;
    size_t close = s.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, close - i - 1);
    if (!body.empty() && body[0] == '/') body.remove_prefix(1);
    static const char* kTags[] = {"color", "size", "b", "i"};
    for (const char* tag : kTags) {
        std::string_view t(tag);
        if (body.substr(0, t.size()) == t && (body.size() == t.size() || body[t.size()] == '=')) {
            end = close + 1;
            return true;
        }
    }
    return false;
}

const char* AnsiFor(std::string_view name) {
    static const std::map<std::string, const char*, std::less<>> kColours = {
        {"red", "\x1b[31m"},          {"green", "\x1b[32m"},   {"yellow", "\x1b[33m"},
        {"blue", "\x1b[34m"},         {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},
        {"orange", "\x1b[38;5;208m"}, {"white", "\x1b[37m"},   {"grey", "\x1b[90m"},
        {"gray", "\x1b[90m"},
    };
    auto it = kColours.find(name);
    // Unknown names give an empty string, so such text gets no colour code.
    return it == kColours.end() ? "" : it->second;
}

}  // namespace

const char* LogLevelName(ELogLevel level) {
    switch (level) {
        case ELogLevel::Info:
            return "info";
        case ELogLevel::Warning:
            return "warning";
        case ELogLevel::Error:
            return "error";
    }
    return "info";
}

std::string Log::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        if (IsTagStart(text, i, end)) {
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string Log::ToAnsi(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        if (IsTagStart(text, i, end)) {
            // Drops both brackets: for "<color=red>" with i = 0 and end = 11, length 9 gives
            // "color=red".
            std::string_view tag = text.substr(i + 1, end - i - 2);
            if (tag.substr(0, 6) == "color=") {
                std::string_view name = tag.substr(6);
                if (!name.empty() && name.front() == '"') name.remove_prefix(1);
                if (!name.empty() && name.back() == '"') name.remove_suffix(1);
                out += AnsiFor(name);
            } else if (tag == "/color") {
                out += "\x1b[0m";
            }
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void Log::Info(std::string_view text) {
    Write(ELogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(ELogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(ELogLevel::Error, text);
}

void Log::Write(ELogLevel level, std::string_view text) {
    LogState& s = State();
    LogEntry entry{level, std::string(text)};
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            std::string line = s.colours ? ToAnsi(text) : StripTags(text);
            std::FILE* out = level == ELogLevel::Info ? stdout : stderr;
            std::fprintf(out, "[%s] %s\n", LogLevelName(level), line.c_str());
            std::fflush(out);
        }
        if (s.file.is_open()) {
            s.file << '[' << LogLevelName(level) << "] " << StripTags(text) << '\n';
            s.file.flush();
        }
        if (s.capturing) s.captured.push_back(entry);
        // The console, file and capture steps have already handled the nested line; just the
        // listeners are skipped.
        if (s.inListener) return;  // a listener that logs must not recurse
        // Copied so that callbacks can add or remove listeners without deadlocking on the mutex or
        // disturbing this loop. A listener removed during the pass may still get this entry. Map
        // order makes them run by ascending id.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
        s.inListener = true;
    }
    for (auto& l : listeners) l(entry);
    std::lock_guard lock(s.mutex);
    s.inListener = false;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleColours(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().colours = enabled;
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    // Closing first matters because open fails on a stream that already has a file. Append mode
    // keeps earlier content.
    State().file.close();
    State().file.open(path, std::ios::app);
    return State().file.is_open();
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

void Log::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}

std::vector<LogEntry> Log::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
    // The move leaves the buffer empty and happens before the lock is released.
    return std::move(State().captured);
}

std::vector<LogEntry> Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    // Ids keep rising, so a removed listener's id isn't handed to a later one.
    int id = State().nextListener++;
    State().listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace hx

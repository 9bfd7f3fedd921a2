#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"

namespace hexpop::app {

// One step of a sim script.
struct ScriptCommand {
    enum class EKind {
        Wait,
        Touch,
        Tap,
        Key,
        Until,
        Shoot,
        Swap,
        StopOn,
        Press,
        WebPress,
        Type,
        WebType
    } kind = EKind::Wait;
    int line = 0;
    float seconds = 0;               // wait; until's time-out
    std::string phase;               // touch: down, move, up
    float x = 0, y = 0;              // touch, shoot: world coordinates
    bool inView = false;             // touch: x, y from the camera's centre
    std::string name;                // tap: node path; press, type: field path; key: key
                                     // name; until: event, status or popup; web press: the
                                     // text or id; until web: a part of the address; web
                                     // type: the field's name, id or label
    std::string text;                // type, web type: what is typed (never printed)
    bool web = false;                // until web: waits for the web page's address
    std::vector<std::string> names;  // stop-on: events, statuses, popups or scenes
};

// Parses a script: one command per line, '#' starts a comment. On a bad line, error names
// the line ("script:3: unknown command 'jump'") and the result is empty.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

struct SimOptions {
    GameOptions game;
    int level = 0;          // --level N: play that level directly
    std::string levelFile;  // --level-file PATH: play that level record
    std::string script;     // script text (already read from --script)
    float maxSeconds = 0;   // 0: 300 s with a script, 5 s without
    // --screenshot-at SECONDS:FILE.png: the frame at that time, rendered to a PNG.
    struct Screenshot {
        float at = 0;
        std::string path;
    };
    std::vector<Screenshot> screenshots;
};

// Runs the real game headless with the given seed and a fixed frame time of 1/60 s, as
// fast as the machine allows, and writes one JSON object per line to out: events, status
// changes, scenes, popups, warnings and errors, and a last "final" line. Returns the exit
// code (0, or 1 when the level file cannot be read).
int RunSim(const SimOptions& options, std::ostream& out);

}  // namespace hexpop::app

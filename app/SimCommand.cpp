/*
 * Turns a command line into one SimOptions and hands it to RunSim, which writes its report to
 * standard output. Options are taken one by one out of a copy of the arguments, the script is read
 * and parsed once as a check, and nothing of the game is started until the checks have passed.
 * Problems go to standard error, with exit code 2 for arguments or script and 1 for the content
 * folder; otherwise the run's own code is returned.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/DataFolders.h"
#include "app/SimDriver.h"
#include "engine/prefs/Prefs.h"

namespace hexpop::app {

namespace {

int RunSimCommand(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::string error;
    SimOptions options;
    // The painted art is read from the user cache folder, as the window game does.
    options.game.artCacheDir = hx::DefaultCacheDir();
    TakeCommonOptions(args, options.game.common, error);
    std::string value, scriptFile;
    try {
        if (TakeOption(args, "--seed", value, error)) options.game.seed = std::stoull(value);
        if (TakeOption(args, "--level", value, error)) options.level = std::stoi(value);
        if (TakeOption(args, "--max-seconds", value, error)) options.maxSeconds = std::stof(value);
    } catch (const std::exception&) {
        error = "bad number: " + value;
    }
    // --screenshot-at SECONDS:FILE.png, as often as wanted.
    for (std::string shot; error.empty() && TakeOption(args, "--screenshot-at", shot, error);) {
        // Only the first colon splits, so the path may hold more of them: 2.5:a:b.png gives 2.5
        // and a:b.png. The time stays at -1 when there is no colon or no number, which the range
        // test below then refuses, and NaN fails that test too.
        size_t colon = shot.find(':');
        float at = -1;
        try {
            if (colon != std::string::npos) at = std::stof(shot.substr(0, colon));
        } catch (const std::exception&) {
        }
        if (colon == std::string::npos || colon + 1 == shot.size() || !(at >= 0 && at <= 3600))
            error = "--screenshot-at needs SECONDS:FILE.png, not '" + shot + "'";
        else
            options.screenshots.push_back({at, shot.substr(colon + 1)});
    }
    // The run walks this list with one forward index, so the times must rise. A stable sort leaves
    // shots for the same moment in the order they were typed.
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    TakeOption(args, "--level-file", options.levelFile, error);
    std::string window;
    if (TakeOption(args, "--window", window, error) &&
        (std::sscanf(window.c_str(), "%dx%d", &options.game.width, &options.game.height) != 2 ||
         options.game.width < 100 || options.game.height < 100 || options.game.width > 8192 ||
         options.game.height > 8192))
        error = "--window needs WIDTHxHEIGHT, e.g. 540x960";
    TakeOption(args, "--payment-config", options.game.paymentConfig, error);
    TakeOption(args, "--script", scriptFile, error);
    if (error.empty() && !args.empty()) error = "unknown argument " + args.front();
    if (error.empty() && options.level > 0 && !options.levelFile.empty())
        error = "--level and --level-file exclude each other";
    if (error.empty() && (options.level < 0 || options.maxSeconds < 0))
        error = "--level and --max-seconds must not be negative";
    if (error.empty() && !scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in) {
            error = "cannot read the script " + scriptFile;
        } else {
            std::stringstream text;
            text << in.rdbuf();
            options.script = text.str();
            // Only the verdict counts here; the run parses the text again. A mistake on the third
            // line reads as the file name, then script:3 and the reason.
            if (!ParseScript(options.script, error)) error = scriptFile + ": " + error;
        }
    }
    if (!error.empty()) {
        std::cerr << "hexpop sim: " << error << "\n";
        return 2;
    }
    if (!ResolveContentDir(options.game.common, error)) {
        std::cerr << "hexpop sim: " << error << "\n";
        return 1;
    }
    return RunSim(options, std::cout);
}

const CommandRegistration reg({"sim",
                               "[--seed N] [--level N | --level-file PATH] [--script FILE] "
                               "[--max-seconds T] [--screenshot-at T:FILE.png]... "
                               "[--payment-config FILE]  headless run, JSON lines out "
                               "(docs/SIM.md)",
                               &RunSimCommand});

}  // namespace
}  // namespace hexpop::app

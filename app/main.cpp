/*
 * Chooses between a subcommand and the windowed game from the first argument, then runs it to its
 * exit code. For the game, the options are taken out of the argument list and checked before any
 * engine exists. After that the engine, its backends, the game's registrations and the title scene
 * are set up in turn, and a loop ticks the engine until a signal, a quit request or a quit option
 * ends it. A rejected command line returns 2, an unresolved content folder 1, and a normal end 0.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/DataFolders.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace {

using namespace hexpop::app;

// Written by the signal handlers and read by the game loop before each frame.
std::atomic<bool> g_stop{false};

void PrintCommonOptions() {
    std::cout << "Every subcommand takes --data-dir DIR (preferences; default the user data "
                 "folder) and --content DIR (default: content/ beside the program, else the "
                 "installed share/hexpop/content).\n";
}

void PrintHelp() {
    std::cout << "hexpop [--window WxH] [--renderer auto|gpu|software] [--seed N] "
                 "[--payment-config FILE] [--data-dir DIR] [--content DIR] [--quit-after-frames N] "
                 "[--quit-after SECONDS]   play in a window (renderer auto: the GPU's, or the "
                 "software renderer where the only GL is a software one; the quit options end "
                 "the game by themselves, for measurements)\n";
    for (const Command& c : AllCommands())
        std::cout << "hexpop " << c.name << " " << c.help << "\n";
    std::cout << "hexpop --help, hexpop SUBCOMMAND --help\n\n";
    PrintCommonOptions();
}

// Each option is removed from args as it is taken, so whatever is left at the end is unknown.
// Problems gather in error and are reported together after the last option, before anything is
// started.
int Play(std::vector<std::string> args) {
    std::string error, window;
    GameOptions options;
    options.headless = false;
    options.artCacheDir = hx::DefaultCacheDir();
    TakeCommonOptions(args, options.common, error);
    // A fresh draw of colours every game, unless a seed is asked for (to replay one).
    options.seed = FreshSeed();
    std::string seed;
    if (TakeOption(args, "--seed", seed, error)) {
        char* end = nullptr;
        options.seed = std::strtoull(seed.c_str(), &end, 10);
        // strtoull leaves end at the first character it could not read: "12x" stops at the x and
        // is refused, while "12" reaches the terminator.
        if (seed.empty() || *end != '\0') error = "--seed needs a whole number";
    }
    TakeOption(args, "--payment-config", options.paymentConfig, error);
    if (TakeOption(args, "--window", window, error)) {
        if (std::sscanf(window.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
            options.width < 100 || options.height < 100)
            error = "--window needs WIDTHxHEIGHT, e.g. 540x960";
    }
    // For measurements: the game ends by itself after so many frames or seconds.
    long quitAfterFrames = 0;
    double quitAfterSeconds = 0;
    std::string quit;
    if (TakeOption(args, "--quit-after-frames", quit, error)) {
        char* end = nullptr;
        quitAfterFrames = std::strtol(quit.c_str(), &end, 10);
        if (quit.empty() || *end != '\0' || quitAfterFrames <= 0)
            error = "--quit-after-frames needs a whole number above 0";
    }
    if (TakeOption(args, "--quit-after", quit, error)) {
        char* end = nullptr;
        quitAfterSeconds = std::strtod(quit.c_str(), &end);
        // Written as a negated comparison so that "nan", which strtod accepts, is refused along
        // with zero and negative numbers.
        if (quit.empty() || *end != '\0' || !(quitAfterSeconds > 0))
            error = "--quit-after needs a number of seconds above 0";
    }
    if (TakeOption(args, "--renderer", options.renderer, error) && options.renderer != "auto" &&
        options.renderer != "gpu" && options.renderer != "software")
        error = "--renderer needs auto, gpu or software";
    // Leftovers are reported only when no option failed, so a more exact message is not replaced.
    if (error.empty() && !args.empty()) error = "unknown argument " + args.front();
    if (!error.empty()) {
        std::cerr << "hexpop: " << error << "\n";
        return 2;
    }
    if (!ResolveContentDir(options.common, error)) {
        std::cerr << "hexpop: " << error << "\n";
        return 1;
    }
    auto engine = CreateEngine(options);
    std::string backend;
    // Without a window the game still runs; backend then supplies the text in the brackets, and
    // windowed decides below who paces the loop.
    bool windowed = StartBackends(*engine, options, &backend);
    if (!windowed)
        std::cout << "hexpop: no window could be opened (" << backend
                  << "); running headless until interrupted\n";
    RegisterGame(*engine);
    CreatePersistentObjects();
    StartAtTitle(*engine);
    // The handlers just set the flag, so the loop finishes its current frame and Play returns
    // normally, destroying the engine on the way out.
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    const float frame = engine->config().fixedFrameTime;
    auto last = std::chrono::steady_clock::now();
    // Counted from here, so the time spent on setup is not part of the seconds asked for.
    const auto quitAt = last + std::chrono::duration<double>(quitAfterSeconds);
    long frames = 0;
    while (!g_stop && !engine->quitRequested()) {
        // With a limit of 3, frames is 0, 1 and 2 on the passes that tick, and the fourth pass
        // leaves the loop.
        if (quitAfterFrames > 0 && frames++ >= quitAfterFrames) break;
        if (quitAfterSeconds > 0 && std::chrono::steady_clock::now() >= quitAt) break;
        // The clocks follow real time; a stall (a dragged window) counts as a tenth of a second.
        auto now = std::chrono::steady_clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // A gap of 0.25 s advances the game by 0.1 s, and the rest is dropped because last has
        // already moved on. If the clock shows no progress, the fixed frame time is used so that
        // the tick still advances.
        engine->Tick(elapsed > 0 ? std::min(elapsed, 0.1f) : frame);
        // The window paces frames; without one, keep to real time.
        if (!windowed) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    return 0;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "help") {
        PrintHelp();
        return 0;
    }
    // A first argument that begins with a dash is an option of the game itself, so "--seed 5" goes
    // on to Play while a bare word must name a subcommand.
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
        const Command* command = FindCommand(args[0]);
        if (!command) {
            std::cerr << "hexpop: unknown subcommand '" << args[0] << "' (see hexpop --help)\n";
            return 2;
        }
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Checked before run, so asking for help never starts the subcommand, wherever the flag
        // stands among its arguments.
        if (AsksForHelp(rest)) {
            std::cout << "hexpop " << command->name << " " << command->help << "\n";
            PrintCommonOptions();
            return 0;
        }
        return command->run(rest);
    }
    if (AsksForHelp(args)) {
        PrintHelp();
        return 0;
    }
    return Play(args);
}

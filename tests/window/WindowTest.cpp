/*
 * Opens the real game window on an X server of its own and plays the first step of the game: title
 * screen, click on Play, level map. PrivateDisplay starts Xvfb and supplies the display name,
 * which goes into the environment before SDL starts. Click queues SDL mouse events, and the
 * engine's later ticks turn them into a scene change. Where Xvfb can't be started, the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

extern char** environ;

namespace {

// A private X server for one test program: Xvfb on the first free display, which it
// reports on a pipe.
class PrivateDisplay {
public:
    PrivateDisplay() {
        // Each early return leaves display_ empty, which is how the test learns that there is no
        // display.
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        // Xvfb writes its display number to this descriptor, so the child must inherit it open;
        // only the read end is closed there. The string has to outlive the spawn call, as argv
        // points into it.
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "800x1000x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, "/usr/bin/Xvfb", &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, an Xvfb that dies early ends the pipe and the loop below
        // stops at once instead of waiting for the time limit.
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        // The limit of ten seconds applies to each character. "99" and a newline give ":99".
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateDisplay() {
        // kill with -1 or 0 would signal whole groups of processes, so a server that never started
        // must stop here.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // A copy would signal and wait for the same process twice.
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A left click as the window system delivers it, at a point of the engine's screen (origin
// bottom-left, pixels).
void Click(hx::Engine& engine, hx::Vec2 at) {
    // SDL numbers windows from 1, so this is the first one the program opened.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    const int x = static_cast<int>(at.x);
    // SDL counts y from the top: on a screen 960 high, 200 from the bottom becomes 760.
    const int y = static_cast<int>(static_cast<float>(engine.screen().height) - at.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        // This only queues a copy of the event; nothing happens until the engine ticks.
        SDL_PushEvent(&e);
    }
}

TEST(Window, TheGameOpensItsWindowAndAClickOnPlayGoesToTheLevels) {
    // Declared before the engine so that it is destroyed after it, while the window still has its
    // X server.
    PrivateDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    // Both variables must be set before StartBackends, and they replace existing values so that
    // the window does not open on the user's own desktop.
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    options.headless = false;
    hx::Log::SetConsole(false);
    auto engine = hexpop::app::CreateEngine(options);
    std::string backend;
    ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, &backend));
    ASSERT_EQ(backend, "window");
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Hexpop");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    hexpop::app::RegisterGame(*engine);
    hexpop::app::CreatePersistentObjects();
    hexpop::app::StartAtTitle(*engine);
    // Half a second of frames lets the title scene load and lay out its buttons.
    for (int i = 0; i < 30; ++i) engine->Tick(1.0f / 60);
    ASSERT_EQ(engine->scenes().GetActiveScene().name, "main");

    // The Play button, where the title screen put it on the screen.
    hx::Button* play = nullptr;
    for (hx::Button* b : engine->FindObjectsOfType<hx::Button>())
        if (b->gameObject().name == "PlayButton") play = b;
    ASSERT_NE(play, nullptr);
    auto corners = static_cast<hx::RectTransform&>(play->transform()).GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: x of 100 and 300 gives
    // 200.
    const hx::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Click(*engine, centre);
    // Waits at most 120 frames, two seconds of game time, and leaves as soon as the map is active.
    for (int i = 0; i < 120 && engine->scenes().GetActiveScene().name != "map"; ++i)
        engine->Tick(1.0f / 60);
    EXPECT_EQ(engine->scenes().GetActiveScene().name, "map");
}

}  // namespace

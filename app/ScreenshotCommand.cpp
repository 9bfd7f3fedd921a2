/*
 * Parses a one-shot command line, plays a scene for a set stretch of game time without a window
 * and writes the last frame to a PNG. The form of the arguments is checked before anything is
 * built; then the engine is created, its backends started, the game registered and its persistent
 * objects made, and only then is a scene entered. Bad arguments end with exit code 2, failures of
 * the work itself with 1. A static registration object ties the function to the command's name.
 */
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "app/DataFolders.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/levels/LevelLoader.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"

#if HEXPOP_HAVE_RENDER
#include "engine/render/Presentation.h"
#endif

namespace hexpop::app {

namespace {

// Renders one scene of the real game, headless, through the software renderer: no window
// and no display needed. Preferences stay in memory unless --data-dir is given.
int RunScreenshot(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::string error, scene = "main", out, value, window;
    GameOptions game;
    // The painted art is read from the user cache folder, as the window game does.
    game.artCacheDir = hx::DefaultCacheDir();
    // Zero stands for no level given; the stored level is then left alone and the existence check
    // is skipped.
    int level = 0;
    float at = 1.0f;
    TakeCommonOptions(args, game.common, error);
    TakeOption(args, "--scene", scene, error);
    TakeOption(args, "--out", out, error);
    try {
        if (TakeOption(args, "--level", value, error)) level = std::stoi(value);
        if (TakeOption(args, "--at", value, error)) at = std::stof(value);
    } catch (const std::exception&) {
        error = "bad number: " + value;
    }
    if (TakeOption(args, "--window", window, error) &&
        (std::sscanf(window.c_str(), "%dx%d", &game.width, &game.height) != 2 || game.width < 100 ||
         game.height < 100 || game.width > 8192 || game.height > 8192))
        error = "--window needs WIDTHxHEIGHT, e.g. 540x960";
    // Each option read above has been taken out of args, so a leftover is a word no option
    // claimed. From here on the first error found is kept.
    if (error.empty() && !args.empty()) error = "unknown argument " + args.front();
    if (error.empty() && scene != "main" && scene != "map" && scene != "game")
        error = "--scene must be main, map or game, not '" + scene + "'";
    if (error.empty() && out.empty()) error = "--out FILE.png is required";
    // NaN would slip through both comparisons, as each is false for it, so isfinite is asked
    // first.
    if (error.empty() && (!std::isfinite(at) || at < 0 || at > 600))
        error = "--at must be between 0 and 600 seconds";
    if (error.empty() && level < 0) error = "--level must be a level number";
    if (error.empty() && level > 0 && scene != "game") error = "--level needs --scene game";
    if (!error.empty()) {
        std::cerr << "hexpop screenshot: " << error << "\n";
        return 2;
    }
    if (!ResolveContentDir(game.common, error)) {
        std::cerr << "hexpop screenshot: " << error << "\n";
        return 1;
    }
#if HEXPOP_HAVE_RENDER
    game.headless = true;
    game.memoryPrefs = game.common.dataDir.empty();
    auto engine = CreateEngine(game);
    // The records belong to the engine, so a missing level can only be noticed once that exists;
    // the backends have not been started yet.
    if (scene == "game" && level > 0 &&
        !engine->records().Exists(LevelLoader::kNumberPrefix + std::to_string(level))) {
        std::cerr << "hexpop screenshot: there is no level " << level << " in "
                  << game.common.contentDir << "\n";
        return 1;
    }
    StartBackends(*engine, game, nullptr);
    RegisterGame(*engine);
    // The picture keeps to the game's own clock, as a simulation does.
    TimeManager::SetWorldTimeEnabled(false);
    CreatePersistentObjects();
    if (scene == "game") {
        // Stored before the scene is entered, so that code run by StartGameScene already finds the
        // chosen level.
        if (level > 0) engine->prefs().SetInt(StoredKeys::OpenLevel, level);
        if (auto* loader = SceneLoader::instance()) loader->StartGameScene();
    } else {
        engine->scenes().LoadScene(scene);
        if (auto* loader = SceneLoader::instance())
            loader->CheckEvent(engine->scenes().GetActiveScene());
    }
    // At least one frame, so that the scene has started and laid itself out.
    const int frames = std::max(1, static_cast<int>(std::ceil(at * 60.0f - 1e-3f)));
    // An at of 1 gives ceil(59.999) = 60 frames. The small subtraction keeps a product such as
    // 60.000004 from costing a 61st frame, and an at of 0 comes to 0, which max raises to 1.
    engine->Step(frames);
    if (!hx::RenderScreenshot(*engine, out)) {
        std::cerr << "hexpop screenshot: cannot write " << out << "\n";
        return 1;
    }
    std::cout << "hexpop screenshot: " << out << " (" << engine->screen().width << "x"
              << engine->screen().height << ", scene " << engine->scenes().GetActiveScene().name
              << " at " << engine->time().realtimeSinceStartup << " s)\n";
    return 0;
#else
    std::cerr << "hexpop screenshot: this build has no rendering module\n";
    return 1;
#endif
}

const CommandRegistration reg({"screenshot",
                               "[--scene main|map|game] [--level N] [--at SECONDS] "
                               "[--window WxH] --out FILE.png  render a scene headless to a PNG",
                               &RunScreenshot});

}  // namespace
}  // namespace hexpop::app

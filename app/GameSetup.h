#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "base/Event.h"

namespace hx {
class Engine;
}

namespace hexpop::app {

// How to build the game's engine for one run (play, sim, screenshot, tests).
struct GameOptions {
    CommonOptions common;
    bool headless = true;
    uint64_t seed = 1;
    // Keep preferences in memory (sim without --data-dir, tests); otherwise an SQLite file
    // prefs.db in --data-dir or the user data folder.
    bool memoryPrefs = false;
    int width = 540;
    int height = 960;
    // Where the painted art is kept between runs (the game's commands: the user cache
    // folder); empty: painted every run (tests).
    std::string artCacheDir;
    // --renderer auto|gpu|software: which renderer draws the window (see hx::ERendererChoice).
    std::string renderer = "auto";
    // --payment-config FILE: the payment configuration; empty for the shipped one.
    std::string paymentConfig;
};

// A seed that differs from run to run, for runs that are not meant to repeat (the game in
// the window, nonces of hexpop net).
uint64_t FreshSeed();

// A fresh engine with its preferences store; it becomes the current engine.
std::unique_ptr<hx::Engine> CreateEngine(const GameOptions& options);

// Window, renderer and audio (or their null stand-ins when headless). False when this build
// has no rendering module; the game then runs without drawing.
bool StartBackends(hx::Engine& engine, const GameOptions& options, std::string* description);

// Wires the game into the engine: component types for templates, the code-built templates,
// the "main", "map" and "game" scenes and the hooks of the game's modules.
void RegisterGame(hx::Engine& engine);

// The persistent objects every run starts with: the network and payment layer (its
// configuration read from the payment configuration file, the game-server and pay-center
// managers, the waiting overlay, the book of purchases, the deposit window, the card form and
// the web payment view), the popup canvas with the menu manager, and the game manager (with the
// time manager, the life refill timer, the scene loader and the progress record), which credits
// confirmed charges.
void CreatePersistentObjects();

// Starts the title scene, as the game does at launch.
void StartAtTitle(hx::Engine& engine);

// What a scene holds: builders added per scene name run in order when the scene loads.
// Modules add their managers here (the game scene's level manager, the map's pins).
void AddSceneContent(const std::string& scene, std::function<void()> build);
// Raised with the scene's name when a scene starts building, before its contents.
Event<std::string>& OnSceneBuilt();

}  // namespace hexpop::app

#pragma once

#include <string>

namespace hx {

class Engine;

struct PresentationOptions {
    bool headless = true;  // no window: null renderer (screenshots still work) and null audio
    int width = 540;       // window or screen size in pixels (portrait by default)
    int height = 960;
    bool fullscreen = false;
    std::string title = "Hexpop";
    bool audio = true;  // with a window: open the sound device (falls back to null)
};

// What StartPresentation ended up with.
struct PresentationState {
    bool windowed = false;               // a real window is open
    std::string renderBackend = "null";  // "sdl" or "null"
    std::string audioBackend = "null";   // "sdl_mixer" or "null"
};

// Adds Graphics (with the SDL window renderer, or the null one when headless or when no
// display can be opened: then one warning says so), the window's event subsystem and Audio
// to the engine, and sets its screen size. Call once, before building scenes.
PresentationState StartPresentation(Engine& engine, const PresentationOptions& options);

// Renders the current frame with the software renderer at the screen size and writes it as
// a PNG. Works with any backend and without a display. False (with an error logged) when
// there is no Graphics or the file cannot be written.
bool RenderScreenshot(Engine& engine, const std::string& path);

}  // namespace hx

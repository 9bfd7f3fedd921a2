#pragma once

#include <string>

namespace hx {

class Engine;

// Which SDL renderer draws the window. Auto takes the GPU's unless the only GL is a software
// one (no GPU device, or a rasteriser such as llvmpipe): SDL's own software renderer then
// does the same work for a fraction of the CPU and memory.
enum class ERendererChoice { Auto, Gpu, Software };

// "auto", "gpu" or "software"; false for anything else.
bool ParseRendererChoice(const std::string& text, ERendererChoice& out);

struct PresentationOptions {
    bool headless = true;  // no window: null renderer (screenshots still work) and null audio
    int width = 540;       // window or screen size in pixels (portrait by default)
    int height = 960;
    bool fullscreen = false;
    std::string title = "Hexpop";
    bool audio = true;  // with a window: open the sound device (falls back to null)
    ERendererChoice renderer = ERendererChoice::Auto;
};

// What StartPresentation ended up with.
struct PresentationState {
    bool windowed = false;               // a real window is open
    std::string renderBackend = "null";  // "sdl" or "null"
    std::string audioBackend = "null";   // "sdl_mixer" or "null"
    std::string windowRenderer;          // SDL's name for it ("software", "opengl", ...)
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

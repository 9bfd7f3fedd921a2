/*
 * Chooses how an engine shows frames and plays sound, and reports what it ended up with. Startup
 * sets the screen size first, then picks the SDL window renderer or the null one, and creates
 * audio last because the sound device is opened only when a window exists. Failing to get a window
 * is not fatal: the reason goes into a warning and the run continues headless. Screenshots go
 * through a temporary software renderer, so they do not depend on the chosen backend.
 */
#include "engine/render/Presentation.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Window.h"

namespace hx {

namespace {

// A window with a renderer, or null with the reason.
std::shared_ptr<SdlWindowHandle> OpenWindow(const PresentationOptions& o, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can create windows on these drivers although no one sees them, so they are treated as
    // having no display.
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        why = std::string("video driver \"") + driver + "\" shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before SdlRenderer
    // uploads its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // bilinear, like the software renderer
    auto handle = std::make_shared<SdlWindowHandle>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    handle->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!handle->window) {
        why = SDL_GetError();
        return nullptr;
    }
    handle->renderer = SDL_CreateRenderer(handle->window, -1, SDL_RENDERER_ACCELERATED);
    if (!handle->renderer)
        handle->renderer = SDL_CreateRenderer(handle->window, -1, SDL_RENDERER_SOFTWARE);
    if (!handle->renderer) {
        // Returning drops the only reference to handle, and its destructor then destroys the
        // window already created.
        why = SDL_GetError();
        return nullptr;
    }
    // Applies to geometry drawn without a texture; textured geometry follows the blend mode of its
    // texture.
    SDL_SetRenderDrawBlendMode(handle->renderer, SDL_BLENDMODE_BLEND);
    return handle;
}

}  // namespace

PresentationState StartPresentation(Engine& engine, const PresentationOptions& o) {
    PresentationState state;
    ScreenState& s = engine.screen();
    s.width = o.width > 0 ? o.width : 540;
    s.height = o.height > 0 ? o.height : 960;
    s.safeX = s.safeY = 0;
    s.safeW = static_cast<float>(s.width);
    s.safeH = static_cast<float>(s.height);

    Graphics* g = engine.GetSubsystem<Graphics>();
    if (!g) g = &engine.AddSubsystem<Graphics>();

    std::shared_ptr<SdlWindowHandle> window;
    if (!o.headless) {
        std::string why;
        window = OpenWindow(o, why);
        if (!window)
            Log::Warning("No display (" + why + "): running headless, frames only as screenshots");
    }
    if (window) {
        // The backend and the Window subsystem share the handle, so the SDL objects live until
        // both have let go.
        g->SetBackend(std::make_unique<SdlRenderer>(window));
        auto& w = engine.AddSubsystem<Window>(engine, window, 60);
        w.UpdateScreenSize();
        state.windowed = true;
        state.renderBackend = "sdl";
    } else {
        g->SetBackend(std::make_unique<NullRenderer>());
    }

    if (!engine.GetSubsystem<Audio>()) {
        std::unique_ptr<AudioBackend> backend;
        if (window && o.audio) backend = Audio::OpenDeviceOrNull();
        Audio& a = engine.AddSubsystem<Audio>(std::move(backend));
        state.audioBackend = a.backend().name();
    }
    return state;
}

bool RenderScreenshot(Engine& engine, const std::string& path) {
    Graphics* g = engine.GetSubsystem<Graphics>();
    if (!g) {
        Log::Error("Screenshot: no Graphics in this engine");
        return false;
    }
    SoftwareRenderer r(engine.screen().width, engine.screen().height);
    // Collect comes before drawList is read, so the picture does not depend on an earlier Present.
    g->Collect();
    r.Present(g->drawList(), g->textures(), Camera::main());
    if (!SavePng(r.image(), path)) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace hx

/*
 * Sets up what an engine shows and plays through, and takes screenshots independently of that.
 * StartPresentation fixes the screen size, makes sure a Graphics exists and then tries OpenWindow;
 * the handle it gets back, or its absence, decides the render backend, whether a Window subsystem
 * is added and whether a sound device is tried. OpenWindow chooses between SDL's accelerated and
 * software renderers with the help of two GPU checks. RenderScreenshot needs only Graphics and
 * draws with a software renderer of its own.
 */
#include "engine/render/Presentation.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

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

// The GL is a software rasteriser: asked of the context the accelerated renderer made current.
bool GlIsSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL at run time. Without the function or a name the answer is false, which
    // keeps the accelerated renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

// Without a device node of the kernel's graphics drivers every GL is drawn by the CPU.
bool HasGpuDevice() {
#ifdef __linux__
    // With an error code, a missing /dev/dri gives an empty range instead of an exception, and the
    // answer is then false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    // No such check on other platforms: Auto tries the accelerated renderer there and leaves the
    // verdict to GlIsSoftware.
    return true;
#endif
}

SDL_Renderer* SoftwareRendererFor(SDL_Window* window) {
    // The window's pixels go straight to the display, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A window with a renderer, or null with the reason.
std::shared_ptr<SdlWindowHandle> OpenWindow(const PresentationOptions& o, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // These drivers open a window without an error though nobody can see it, so they count as a
    // failure and the caller runs headless.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        why = std::string("video driver \"") + driver + "\" shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // bilinear, like the software renderer
    // The handle owns the window and the renderer from here on: a later return of null destroys
    // whatever was already created.
    auto handle = std::make_shared<SdlWindowHandle>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    handle->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!handle->window) {
        why = SDL_GetError();
        return nullptr;
    }
    // Gpu skips both this device check and the GL check below; Auto has to pass both.
    const bool software = o.renderer == ERendererChoice::Software ||
                          (o.renderer == ERendererChoice::Auto && !HasGpuDevice());
    if (!software) {
        handle->renderer = SDL_CreateRenderer(handle->window, -1, SDL_RENDERER_ACCELERATED);
        // The GL can be asked only once a renderer has made its context current, so the renderer
        // is created first and dropped if the GL turns out to be software. Clearing the pointer
        // lets the fallback below run.
        if (handle->renderer && o.renderer == ERendererChoice::Auto && GlIsSoftware()) {
            SDL_DestroyRenderer(handle->renderer);
            handle->renderer = nullptr;
        }
    }
    // Reached by the software choice, by a rejected GL and by a failed accelerated creation, even
    // when Gpu was asked for.
    if (!handle->renderer) handle->renderer = SoftwareRendererFor(handle->window);
    if (!handle->renderer) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(handle->renderer, SDL_BLENDMODE_BLEND);
    return handle;
}

}  // namespace

bool ParseRendererChoice(const std::string& text, ERendererChoice& out) {
    if (text == "auto")
        out = ERendererChoice::Auto;
    else if (text == "gpu")
        out = ERendererChoice::Gpu;
    else if (text == "software")
        out = ERendererChoice::Software;
    else
        return false;
    return true;
}

PresentationState StartPresentation(Engine& engine, const PresentationOptions& o) {
    PresentationState state;
    ScreenState& s = engine.screen();
    // A width or height of zero or less becomes 540 or 960, and the safe area starts as the whole
    // screen.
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
        g->SetBackend(std::make_unique<SdlRenderer>(window));
        auto& w = engine.AddSubsystem<Window>(engine, window, 60);
        w.UpdateScreenSize();
        state.windowed = true;
        state.renderBackend = "sdl";
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(window->renderer, &info) == 0 && info.name)
            state.windowRenderer = info.name;
    } else {
        g->SetBackend(std::make_unique<NullRenderer>());
    }

    // An Audio added earlier is kept as it is, and state.audioBackend then stays at its default.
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
    // Collect has to run before the draw list is read. The engine's own backend is not asked to
    // present anything.
    g->Collect();
    r.Present(g->drawList(), g->textures(), Camera::main());
    if (!SavePng(r.image(), path)) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace hx

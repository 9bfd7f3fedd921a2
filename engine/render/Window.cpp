/*
 * Drains the SDL event queue when a frame begins, turning events into queued input and pause,
 * focus and screen-size changes, and sleeps when the frame ends to hold the target rate.
 * UpdateScreenSize derives pointScale_, which OnFrameBegin needs to convert pointer positions, so
 * it has to run whenever the window size changes. The SDL window and renderer sit in a shared
 * handle, whose redraw flag is raised here when the picture must be drawn anew.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"

namespace hx {

namespace {
std::string KeyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a non-ASCII key name could yield.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}
}  // namespace

Window::Window(Engine& engine, std::shared_ptr<SdlWindowHandle> handle, int targetFps)
    : engine_(engine), handle_(std::move(handle)), targetFps_(targetFps) {
    // SDL sends typed text only while text input is started.
    SDL_StartTextInput();
    UpdateScreenSize();
}

Window::~Window() {
    SDL_StopTextInput();
}

void Window::UpdateScreenSize() {
    if (!handle_ || !handle_->window) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (handle_->renderer) SDL_GetRendererOutputSize(handle_->renderer, &pw, &ph);
    SDL_GetWindowSize(handle_->window, &ww, &wh);
    // Without a usable renderer size the window size stands in, which makes the scale below 1.
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    // With no size at all, the previous scale and screen state stay in force.
    if (pw <= 0 || ph <= 0) return;
    // 800 points shown on 1600 pixels give 2.
    pointScale_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    ScreenState& s = engine_.screen();
    s.width = pw;
    s.height = ph;
    s.safeX = s.safeY = 0;
    s.safeW = static_cast<float>(pw);
    s.safeH = static_cast<float>(ph);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(handle_->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        s.dpi = ddpi * pointScale_;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!handle_ || !handle_->window) return;
    // The flag follows only a successful switch (SDL returns 0), so the next F11 toggles from the
    // real state.
    if (SDL_SetWindowFullscreen(handle_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
        0)
        fullscreen_ = fullscreen;
    UpdateScreenSize();
}

void Window::SetTitle(const std::string& title) {
    if (handle_ && handle_->window) SDL_SetWindowTitle(handle_->window, title.c_str());
}

void Window::OnFrameBegin() {
    Input& input = engine_.input();
    SDL_Event e;
    // SDL counts y down from the top, the input counts it up from the bottom: with scale 2 and
    // height 1200, (50, 100) becomes (100, 1000). Scale and height are read at each call, so a
    // resize earlier in the queue already applies to later pointer events.
    auto screenPoint = [&](int x, int y) {
        return Vec2{
            static_cast<float>(x) * pointScale_,
            static_cast<float>(engine_.screen().height) - static_cast<float>(y) * pointScale_};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_.Quit();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                handle_->redraw = true;
                break;
            case SDL_WINDOWEVENT:
                // Whatever happened to the window, what it shows is drawn again.
                handle_->redraw = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        engine_.Quit();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        engine_.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Only a pause begun by minimising is lifted; maximising a visible window
                        // leaves the pause state alone.
                        if (minimised_) {
                            minimised_ = false;
                            engine_.SetPaused(false);
                        }
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine_.SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine_.SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreenSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer(EPointerAction::Down, screenPoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer(EPointerAction::Up, screenPoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointer(EPointerAction::Move, screenPoint(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key queues one press and F11 toggles once.
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                input.QueueKey(KeyName(e.key.keysym.sym), down);
                break;
            }
            case SDL_TEXTINPUT:
                input.QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
}

void Window::OnFrameEnd() {
    if (targetFps_ <= 0) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(targetFps_);
    uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines advance by whole periods from the previous deadline, so a short delay is made up
    // by sleeping less in the following frames. Beyond four periods, about 67 ms at 60 fps, the
    // lost time is dropped.
    if (nextFrame_ == 0 || now > nextFrame_ + period * 4) nextFrame_ = now;  // fell behind: resync
    nextFrame_ += period;
    // Sleeps whole milliseconds and never spins: a frame may start up to a millisecond early,
    // the deadlines stay on the grid, and an idle window costs next to nothing.
    while ((now = SDL_GetPerformanceCounter()) < nextFrame_) {
        // Rounds down: with 2.5 ms left it sleeps 2, and the remaining 0.5 ends the wait.
        const uint64_t msLeft = (nextFrame_ - now) * 1000 / freq;
        if (msLeft == 0) break;
        SDL_Delay(static_cast<Uint32>(msLeft));
    }
}

}  // namespace hx

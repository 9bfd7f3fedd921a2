#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"

namespace hx {

class Engine;
struct SdlWindowHandle;

// The application window's event pump: SDL events become input (pointer in screen pixels
// with the origin bottom-left, key names, typed text), the close button quits, minimising
// pauses the game's clock, focus changes reach components, F11 toggles fullscreen, resizes
// update the engine's screen size. Frames are paced to the target rate.
class Window : public Subsystem {
public:
    Window(Engine& engine, std::shared_ptr<SdlWindowHandle> handle, int targetFps = 60);
    ~Window() override;

    void OnFrameBegin() override;
    void OnFrameEnd() override;

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void SetTitle(const std::string& title);
    int targetFps() const { return targetFps_; }
    // Reads the drawable size (high-DPI pixels) into the engine's screen state.
    void UpdateScreenSize();

private:
    Engine& engine_;
    std::shared_ptr<SdlWindowHandle> handle_;
    int targetFps_;
    bool fullscreen_ = false;
    bool minimised_ = false;
    uint64_t nextFrame_ = 0;
    float pointScale_ = 1;  // window points → drawable pixels
};

}  // namespace hx

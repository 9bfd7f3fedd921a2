#pragma once

#include <functional>
#include <vector>

#include "engine/core/Subsystem.h"

namespace hx {

class Engine;
class WebView;

// The engine's side of its web views: the live views, the work they post for the next frame,
// and the embedded backend's event loop, pumped at the start of each frame so the game loop
// stays in charge.
class WebViewHost : public Subsystem {
public:
    static WebViewHost& Of(Engine& engine);

    void Post(std::function<void()> task) { tasks_.push_back(std::move(task)); }
    void OnFrameBegin() override;

    std::vector<WebView*> views;
    // Set by the embedded backend: one non-blocking turn of its event loop.
    std::function<void()> pumpEvents;

private:
    std::vector<std::function<void()>> tasks_;
};

}  // namespace hx

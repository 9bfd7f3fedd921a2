#include "engine/platform/WebViewHost.h"

#include "engine/core/Engine.h"

namespace hx {

WebViewHost& WebViewHost::Of(Engine& engine) {
    if (auto* host = engine.GetSubsystem<WebViewHost>()) return *host;
    return engine.AddSubsystem<WebViewHost>();
}

void WebViewHost::OnFrameBegin() {
    if (pumpEvents) pumpEvents();
    // Tasks posted while these run wait for the next frame.
    auto batch = std::move(tasks_);
    tasks_.clear();
    for (auto& task : batch)
        if (task) Engine::Guard("web view event", task);
}

}  // namespace hx

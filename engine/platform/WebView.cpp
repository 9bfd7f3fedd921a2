#include "engine/platform/WebView.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/SystemBrowserWebView.h"
#include "engine/platform/WebViewHost.h"
#if HEXPOP_HAVE_WEBKIT
#include "engine/platform/GtkWebView.h"
#endif

namespace hx {

WebView::WebView(Engine& engine) : engine_(engine), alive_(std::make_shared<WebView*>(this)) {
    static std::atomic<uint64_t> made{0};
    serial_ = ++made;
    WebViewHost::Of(engine).views.push_back(this);
}

WebView::~WebView() {
    *alive_ = nullptr;
    if (auto* host = engine_.GetSubsystem<WebViewHost>()) std::erase(host->views, this);
}

std::unique_ptr<WebView> WebView::Create(Engine& engine) {
    if (engine.config().headless) return std::make_unique<HeadlessWebView>(engine);
#if HEXPOP_HAVE_WEBKIT
    if (GtkWebView::Available()) return std::make_unique<GtkWebView>(engine);
#endif
    return std::make_unique<SystemBrowserWebView>(engine);
}

bool WebView::HasEmbeddedBackend() {
#if HEXPOP_HAVE_WEBKIT
    return true;
#else
    return false;
#endif
}

std::vector<WebView*> WebView::Live(Engine& engine) {
    if (auto* host = engine.GetSubsystem<WebViewHost>()) return host->views;
    return {};
}

void WebView::Post(std::function<void()> fn) {
    std::weak_ptr<WebView*> alive = alive_;
    WebViewHost::Of(engine_).Post([alive, fn = std::move(fn)] {
        auto token = alive.lock();
        if (token && *token) fn();
    });
}

}  // namespace hx

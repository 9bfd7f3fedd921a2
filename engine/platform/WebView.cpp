/*
 * Chooses the kind of web view to make and does the bookkeeping that views share. Each view lists
 * itself with its engine's host while it lives, and work it posts there is dropped once its token
 * is dead. The embedded kind comes from a registered function pointer, which loading a module may
 * set.
 */
#include "engine/platform/WebView.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/SystemBrowserWebView.h"
#include "engine/platform/WebViewHost.h"

namespace hx {

WebView::WebView(Engine& engine) : engine_(engine), alive_(std::make_shared<WebView*>(this)) {
    static std::atomic<uint64_t> made{0};
    serial_ = ++made;
    WebViewHost::Of(engine).views.push_back(this);
}

WebView::~WebView() {
    *alive_ = nullptr;
    // Looks the host up without creating it, as Of would do.
    if (auto* host = engine_.GetSubsystem<WebViewHost>()) std::erase(host->views, this);
}

namespace {

std::atomic<WebView::EmbeddedMaker> g_embeddedMaker{nullptr};

#ifndef HEXPOP_WEBKIT_MODULE
#define HEXPOP_WEBKIT_MODULE ""
#endif

// The embedded view's module, looked for once: beside the program (a build tree), then in
// lib/hexpop beside its bin folder (installed).
WebView::EmbeddedMaker EmbeddedMaker() {
    static std::once_flag once;
    // The search runs once per process, so a failed one is not repeated.
    std::call_once(once, [] {
        const std::string module = HEXPOP_WEBKIT_MODULE;
        if (g_embeddedMaker || module.empty()) return;
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return;
        const std::filesystem::path dir = program.parent_path();
        // For /opt/x/bin/game and module m.so this tries /opt/x/bin/m.so, then
        // /opt/x/lib/hexpop/m.so.
        for (const std::filesystem::path& candidate :
             {dir / module, dir.parent_path() / "lib" / "hexpop" / module}) {
            if (!std::filesystem::exists(candidate, ec)) continue;
            // Loading it registers its maker.
            if (dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return;
            const char* why = dlerror();
            Log::Warning("Web view: " + candidate.string() + " cannot be loaded (" +
                         (why ? why : "unknown") + "): pages open in the system browser");
            // A module that exists but does not load ends the search; later candidates are not
            // tried.
            return;
        }
    });
    return g_embeddedMaker.load();
}

}  // namespace

void WebView::SetEmbeddedMaker(EmbeddedMaker make) {
    g_embeddedMaker = make;
}

std::unique_ptr<WebView> WebView::Create(Engine& engine) {
    if (engine.config().headless) return std::make_unique<HeadlessWebView>(engine);
    // The hx:: picks the free function, since inside the class the plain name is the pointer type.
    if (const EmbeddedMaker make = hx::EmbeddedMaker())
        if (std::unique_ptr<WebView> view = make(engine)) return view;
    return std::make_unique<SystemBrowserWebView>(engine);
}

bool WebView::HasEmbeddedBackend() {
    // May load the module. True means a maker exists, though it can still return null.
    return hx::EmbeddedMaker() != nullptr;
}

std::vector<WebView*> WebView::Live(Engine& engine) {
    if (auto* host = engine.GetSubsystem<WebViewHost>()) return host->views;
    return {};
}

void WebView::Post(std::function<void()> fn) {
    // Held weakly, so a waiting task does not keep the token alive.
    std::weak_ptr<WebView*> alive = alive_;
    WebViewHost::Of(engine_).Post([alive, fn = std::move(fn)] {
        auto token = alive.lock();
        if (token && *token) fn();
    });
}

}  // namespace hx

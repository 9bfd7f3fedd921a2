/*
 * Turns what web views report into output lines, each begun by makeLine_ and handed to emit_.
 * Watch attaches listeners to the live views and must be called again as new ones appear, since a
 * view is heard only once attached. The listeners capture this object, so it has to outlive the
 * events they wait for.
 */
#include "app/WebViewLines.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Crypto.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebView.h"

namespace hexpop::app {

std::string WebViewLines::ShownAddress(const std::string& url) {
    const hx::UrlParts p = hx::ParseUrl(url);
    // An address without a host, such as about:blank, gives an empty string.
    if (!p.valid || p.host.empty()) return "";
    return p.scheme + "://" + hx::UrlHostAndPath(url);
}

void WebViewLines::Watch(hx::Engine& engine) {
    const std::vector<hx::WebView*> live = hx::WebView::Live(engine);
    // Views that are gone are dropped first, so the map holds only pointers from the live list.
    std::erase_if(watched_, [&](const auto& w) {
        return std::find(live.begin(), live.end(), w.first) == live.end();
    });
    for (hx::WebView* view : live) {
        auto it = watched_.find(view);
        // A new view can be created at the address of a destroyed one. The pointer then matches
        // but the serial does not, and the new view gets its own listeners; an equal serial means
        // it is already heard, and a second set would print every line twice.
        if (it != watched_.end() && it->second == view->serial()) continue;
        watched_[view] = view->serial();
        view->onPageStarted.AddListener([this](const std::string& url) {
            nlohmann::ordered_json line = makeLine_("web");
            line["action"] = "started";
            line["url"] = ShownAddress(url);
            emit_(line);
        });
        view->onPageFinished.AddListener([this, view](int status, const std::string& url) {
            nlohmann::ordered_json line = makeLine_("web");
            line["action"] = "finished";
            line["url"] = ShownAddress(url);
            line["status"] = status;
            line["title"] = view->title();
            emit_(line);
        });
        view->onPageErrorReceived.AddListener([this, view](int code, const std::string& why) {
            nlohmann::ordered_json line = makeLine_("web");
            line["action"] = "error";
            line["url"] = ShownAddress(view->url());
            line["code"] = code;
            line["message"] = why;
            emit_(line);
        });
        // Script events are taken from the headless view alone; for other kinds the cast gives
        // null and just the page lines are printed.
        if (auto* headless = dynamic_cast<hx::HeadlessWebView*>(view)) {
            headless->onScriptAdded.AddListener(
                [this](const std::string& script) { Script("added", script); });
            headless->onScriptEvaluated.AddListener(
                [this](const std::string& script) { Script("evaluated", script); });
        }
    }
}

void WebViewLines::Script(const char* how, const std::string& script) {
    nlohmann::ordered_json line = makeLine_("web");
    line["action"] = "script";
    line["how"] = how;
    line["length"] = script.size();
    line["digest"] = hx::Crypto::ToHex(hx::Crypto::Sha256(script), false);
    emit_(line);
}

}  // namespace hexpop::app

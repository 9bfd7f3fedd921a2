#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace hx {

class Engine;

// What a web view answers to adding or evaluating a script: result code "0" on success, else
// a failure whose data says why; on success data holds the script's result as text.
// identifier names the call.
struct WebViewPayload {
    std::string resultCode;
    std::string data;
    std::string identifier;
    bool ok() const { return resultCode == "0"; }
};

enum class EWebViewKind {
    Embedded,       // pages open inside the game (WebKitGTK in its own window)
    Headless,       // pages load over HTTP with no display, for tests and simulations
    SystemBrowser,  // pages open in the system browser; no events, no scripts
};

// A browser view the game drives: load an address, follow its pages, add and evaluate scripts.
// Events arrive on the main thread during the frame, never inside the call that caused them.
// A view must not outlive its engine.
class WebView {
public:
    using PayloadCallback = std::function<void(const WebViewPayload&)>;

    virtual ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // A new view of the kind this run supports: headless for a headless engine, the
    // embedded view when the build has one and a display is there, else the system browser.
    static std::unique_ptr<WebView> Create(Engine& engine);
    // The engine's live views, oldest first (test drivers find the view a screen opened).
    static std::vector<WebView*> Live(Engine& engine);
    // Whether this run has the embedded view (WebKitGTK): linked in, or its module found.
    static bool HasEmbeddedBackend();
    // How the embedded view is made; its code (linked in, or the module loaded on first use,
    // since the toolkit's two hundred libraries would lengthen every start) registers it.
    // The maker gives null where the toolkit cannot start.
    using EmbeddedMaker = std::unique_ptr<WebView> (*)(Engine& engine);
    static void SetEmbeddedMaker(EmbeddedMaker make);

    virtual EWebViewKind kind() const = 0;
    // Tells views apart over time: a view made later never has an earlier one's serial, even
    // at the same address.
    uint64_t serial() const { return serial_; }
    bool embedded() const { return kind() != EWebViewKind::SystemBrowser; }

    virtual void Load(const std::string& url) = 0;
    // The address now shown (after redirects); empty before the first load.
    virtual std::string url() const = 0;
    // The title of the page now shown; empty while none is known.
    virtual std::string title() const = 0;
    virtual void Stop() = 0;
    virtual void GoBack() = 0;
    virtual void CleanCache() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool visible() const = 0;
    // The size the view asks for on screen, in pixels.
    virtual void SetSize(int width, int height) = 0;

    // Adds the script to the page now shown (its functions become callable).
    virtual void AddJavaScript(const std::string& script, PayloadCallback done) = 0;
    virtual void EvaluateJavaScript(const std::string& script, PayloadCallback done) = 0;
    // Puts text into the page's form field with that id, name or label text, as a user typing
    // it would (the page hears the input). done, in a later frame, tells whether the page had
    // such a field. The text may be a card number or a code: no view logs or keeps it.
    virtual void FillField(const std::string& field, const std::string& text,
                           std::function<void(bool found)> done) = 0;

    Signal<const std::string&> onPageStarted;             // url
    Signal<int, const std::string&> onPageFinished;       // HTTP status, url
    Signal<int, const std::string&> onPageErrorReceived;  // code, message
    // The user asked to close the view (its window's close button). A listener that wants the
    // view kept open sets keepOpen; otherwise the view hides.
    Signal<bool& /*keepOpen*/> onShouldClose;

protected:
    explicit WebView(Engine& engine);
    Engine& engine() const { return engine_; }
    // Runs fn at the start of the next frame, unless the view is gone by then.
    void Post(std::function<void()> fn);
    // Empty once the view is destroyed: completions that may arrive later check it.
    std::weak_ptr<WebView*> AliveToken() const { return alive_; }
    // A new call identifier ("1", "2", ...).
    std::string NextIdentifier() { return std::to_string(++calls_); }

private:
    Engine& engine_;
    std::shared_ptr<WebView*> alive_;
    uint64_t serial_ = 0;
    int calls_ = 0;
};

}  // namespace hx

#pragma once

#include <memory>
#include <string>

#include "engine/platform/WebView.h"

namespace hx {

// The embedded web view on the desktop: WebKitGTK in a window of its own beside the game's,
// its event loop turned once per frame from the engine (the game loop stays in charge).
// Built only with the embedded web view (HEXPOP_WEBVIEW).
class GtkWebView : public WebView {
public:
    // Whether a view can be made here: the toolkit starts and finds a display.
    static bool Available();

    explicit GtkWebView(Engine& engine);
    ~GtkWebView() override;

    EWebViewKind kind() const override { return EWebViewKind::Embedded; }
    void Load(const std::string& url) override;
    std::string url() const override;
    std::string title() const override;
    void Stop() override;
    void GoBack() override;
    void CleanCache() override;
    void Show() override;
    void Hide() override;
    bool visible() const override;
    void SetSize(int width, int height) override;
    void AddJavaScript(const std::string& script, PayloadCallback done) override;
    void EvaluateJavaScript(const std::string& script, PayloadCallback done) override;
    void FillField(const std::string& field, const std::string& text,
                   std::function<void(bool found)> done) override;

    // Writes what the page shows now as a PNG; done tells whether it was written.
    void SaveSnapshot(const std::string& pngPath, std::function<void(bool)> done);

    struct Native;

private:
    void Evaluate(const std::string& script, PayloadCallback done);

    std::unique_ptr<Native> native_;
};

}  // namespace hx

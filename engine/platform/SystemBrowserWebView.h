#pragma once

#include <string>

#include "engine/platform/WebView.h"

namespace hx {

// Hands each address to the system browser. The game learns nothing of the pages there: no
// events, no scripts, and the address stays the one it opened.
class SystemBrowserWebView : public WebView {
public:
    explicit SystemBrowserWebView(Engine& engine) : WebView(engine) {}

    EWebViewKind kind() const override { return EWebViewKind::SystemBrowser; }
    void Load(const std::string& url) override;
    std::string url() const override { return url_; }
    std::string title() const override { return ""; }
    void Stop() override {}
    void GoBack() override {}
    void CleanCache() override {}
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool visible() const override { return visible_; }
    void SetSize(int, int) override {}
    void AddJavaScript(const std::string& script, PayloadCallback done) override;
    void EvaluateJavaScript(const std::string& script, PayloadCallback done) override;
    // The system browser's pages are out of the game's reach: never found.
    void FillField(const std::string& field, const std::string& text,
                   std::function<void(bool found)> done) override;

private:
    void Refuse(PayloadCallback done);

    std::string url_;
    bool visible_ = false;
};

}  // namespace hx

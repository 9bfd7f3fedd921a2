#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HtmlPage.h"
#include "engine/platform/WebView.h"

namespace hx {

// A web view without a display: it loads pages over the engine's HTTP client (so only the
// addresses the client allows), follows redirects, and lets a test or a script press the
// links and buttons a user would. It runs no script: added and evaluated scripts are
// recorded, and evaluations answer what scriptResult says (success with no data unless set).
class HeadlessWebView : public WebView {
public:
    explicit HeadlessWebView(Engine& engine) : WebView(engine) {}
    ~HeadlessWebView() override;

    EWebViewKind kind() const override { return EWebViewKind::Headless; }
    void Load(const std::string& url) override;
    std::string url() const override { return url_; }
    std::string title() const override { return page_.title; }
    void Stop() override;
    void GoBack() override;
    void CleanCache() override {}
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool visible() const override { return visible_; }
    void SetSize(int width, int height) override { size_ = {width, height}; }
    void AddJavaScript(const std::string& script, PayloadCallback done) override;
    void EvaluateJavaScript(const std::string& script, PayloadCallback done) override;
    void FillField(const std::string& field, const std::string& text,
                   std::function<void(bool found)> done) override;

    // The page now shown (empty before the first page finished) and its HTTP status.
    const HtmlPage& page() const { return page_; }
    int status() const { return status_; }
    bool loading() const { return loading_; }

    // Presses the link, button or submit input whose id or visible text is target, as a
    // user's tap would: a link is followed, a submit sends its form. False when the page has
    // no such thing or pressing it would only run a script.
    bool Press(const std::string& target);
    // Types value into the form field with that id, name or label text. False when there is
    // none.
    bool SetFieldValue(const std::string& field, const std::string& value);
    // Asks to close the view as its window's close button does.
    void RequestClose();

    const std::vector<std::string>& addedScripts() const { return added_; }
    const std::vector<std::string>& evaluatedScripts() const { return evaluated_; }
    // Raised as a script is added to the page or evaluated on it.
    Signal<const std::string&> onScriptAdded;
    Signal<const std::string&> onScriptEvaluated;
    // The answer to an evaluation; unset: success with empty data.
    std::function<WebViewPayload(const std::string& script)> scriptResult;

    int maxRedirects = 10;
    int timeoutSeconds = 30;

private:
    struct Navigation {
        std::string method = "GET";
        std::string url;
        std::vector<std::pair<std::string, std::string>> form;
    };
    void Navigate(Navigation navigation);
    void SendHop(Navigation hop, int redirects, uint64_t generation);
    void Fail(int code, const std::string& message);
    void TellStarted();
    void Answer(PayloadCallback done, WebViewPayload payload);

    std::string url_;
    HtmlPage page_;
    int status_ = 0;
    bool loading_ = false;
    bool visible_ = false;
    std::pair<int, int> size_{0, 0};
    uint64_t generation_ = 0;
    std::optional<uint64_t> transfer_;
    std::vector<std::string> history_;
    std::vector<std::string> pendingStarts_;  // navigations whose start is still to be told
    std::vector<std::string> added_;
    std::vector<std::string> evaluated_;
};

}  // namespace hx

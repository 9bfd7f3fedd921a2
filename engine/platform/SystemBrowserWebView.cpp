/*
 * Loads a page by remembering its address and passing it to the platform layer. The script and
 * field calls ignore their input and answer failure through Post, so the callback runs in a later
 * frame.
 */
#include "engine/platform/SystemBrowserWebView.h"

#include "engine/platform/Platform.h"

namespace hx {

void SystemBrowserWebView::Load(const std::string& url) {
    url_ = url;
    Platform::Of(engine()).OpenURL(url);
}

void SystemBrowserWebView::AddJavaScript(const std::string&, PayloadCallback done) {
    Refuse(std::move(done));
}

void SystemBrowserWebView::EvaluateJavaScript(const std::string&, PayloadCallback done) {
    Refuse(std::move(done));
}

void SystemBrowserWebView::FillField(const std::string&, const std::string&,
                                     std::function<void(bool found)> done) {
    Post([done = std::move(done)] {
        if (done) done(false);
    });
}

// The payload is built at the call, so an identifier is used up even when no callback was given.
void SystemBrowserWebView::Refuse(PayloadCallback done) {
    WebViewPayload payload{"-1", "scripts do not run in the system browser", NextIdentifier()};
    Post([done = std::move(done), payload] {
        if (done) done(payload);
    });
}

}  // namespace hx

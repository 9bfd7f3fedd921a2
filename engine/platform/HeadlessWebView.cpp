/*
 * Acts as a web view without a window or script engine: loads become HTTP requests, the last
 * answer is parsed into a page, and presses and field values work on that parsed page. Each
 * navigation gets a generation number that its redirects share, and an answer with an older number
 * is dropped. Scripts are only recorded and answered with a prepared result. Callers' callbacks
 * are posted rather than run inside the call.
 */
#include "engine/platform/HeadlessWebView.h"

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Url.h"

namespace hx {

namespace {
// Other 3xx answers, such as 304, are treated as finished pages.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
}  // namespace

HeadlessWebView::~HeadlessWebView() {
    // Completions still in flight find the view gone (AliveToken) and do nothing.
    if (transfer_)
        if (auto* client = engine().GetSubsystem<HttpClient>()) client->Abort(*transfer_);
}

void HeadlessWebView::Load(const std::string& url) {
    Navigation navigation;
    navigation.url = url;
    Navigate(std::move(navigation));
}

void HeadlessWebView::Navigate(Navigation navigation) {
    Stop();
    // Raised even when Stop had nothing to do. If load 4 is running, Stop makes it 5 and this 6,
    // so the late answer to 4 no longer matches.
    const uint64_t generation = ++generation_;
    loading_ = true;
    url_ = navigation.url;
    pendingStarts_.push_back(url_);
    Post([this] { TellStarted(); });
    SendHop(std::move(navigation), 0, generation);
}

// A start is told in the frame after the navigation, or at the latest just before the answer
// is: the HTTP client may deliver the answer before the views' posted work runs.
void HeadlessWebView::TellStarted() {
    std::vector<std::string> started;
    // Emptied before the listeners run, so the posted call and the answer's call cannot tell the
    // same start twice, and a load begun by a listener queues its own.
    started.swap(pendingStarts_);
    for (const std::string& url : started) onPageStarted.Invoke(url);
}

// Sends one request of a navigation. A redirect calls this again with the count raised and the
// same generation, without telling another start.
void HeadlessWebView::SendHop(Navigation hop, int redirects, uint64_t generation) {
    HttpRequestData request;
    request.method = hop.method;
    request.url = hop.url;
    request.timeoutSeconds = timeoutSeconds;
    request.headers.push_back({"Accept", "text/html,*/*"});
    if (hop.method == "POST") {
        request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
        request.rawBody = EncodeFormFields(hop.form);
    }
    std::weak_ptr<WebView*> alive = AliveToken();
    transfer_ = HttpClient::Of(engine()).Send(
        std::move(request), [this, alive, hop, redirects, generation](const HttpResponseData& r) {
            auto token = alive.lock();
            // The token is tested first: generation_ is a member and may be read only while the
            // view exists.
            if (!token || !*token || generation != generation_) return;
            // This transfer is over, so a later Stop or the destructor must not abort it.
            transfer_.reset();
            TellStarted();
            if (!*token) return;  // a listener destroyed the view
            if (r.state != EHttpState::Finished) {
                // Transport failures report the negated state number.
                Fail(-static_cast<int>(r.state), r.error);
                return;
            }
            const std::string location = r.Header("Location");
            if (IsRedirect(r.status) && !location.empty()) {
                // With a limit of 2, two redirects are followed and the third fails. A redirect
                // status without a Location falls through and counts as a page.
                if (redirects >= maxRedirects) {
                    Fail(-1, "too many redirects");
                    return;
                }
                Navigation next;
                next.url = ResolveUrl(hop.url, location);
                if (next.url.empty()) {
                    Fail(-1, "the redirect names an address that cannot be read");
                    return;
                }
                // 307 and 308 repeat the method and the form; the other redirects drop both.
                if (r.status == 307 || r.status == 308) {
                    next.method = hop.method;
                    next.form = hop.form;
                }
                url_ = next.url;
                SendHop(std::move(next), redirects + 1, generation);
                return;
            }
            // An HTTP error such as 404 also finishes as a page. The state is complete before
            // listeners are told, so they can press or load from inside the event.
            status_ = static_cast<int>(r.status);
            page_ = HtmlPage::Parse(r.body);
            loading_ = false;
            history_.push_back(url_);
            onPageFinished.Invoke(status_, url_);
        });
}

void HeadlessWebView::Fail(int code, const std::string& message) {
    loading_ = false;
    onPageErrorReceived.Invoke(code, message);
}

void HeadlessWebView::Stop() {
    if (!loading_) return;
    ++generation_;  // a completion of the stopped load is ignored
    loading_ = false;
    if (transfer_) HttpClient::Of(engine()).Abort(*transfer_);
    transfer_.reset();
}

// The last entry is the current page. From A, B both are removed and A is loaded; finishing adds A
// again, leaving just A.
void HeadlessWebView::GoBack() {
    if (history_.size() < 2) return;
    history_.pop_back();
    Navigation back;
    back.url = history_.back();
    history_.pop_back();  // the page is recorded again as it finishes
    Navigate(std::move(back));
}

// Returns true only when a navigation has begun; an unknown target, a link within the page or a
// script link gives false.
bool HeadlessWebView::Press(const std::string& target) {
    const HtmlElement* e = page_.FindPressable(target);
    if (!e) return false;
    Navigation navigation;
    if (e->tag == "a") {
        const std::string href = e->Attr("href");
        if (href.empty() || href[0] == '#' || href.rfind("javascript:", 0) == 0) return false;
        navigation.url = ResolveUrl(url_, href);
        if (navigation.url.empty()) return false;
        Navigate(std::move(navigation));
        return true;
    }
    if (!e->IsSubmit() || e->form < 0) return false;  // a plain button only runs a script
    const HtmlForm& form = page_.forms[static_cast<size_t>(e->form)];
    // The pressed button's own formaction and formmethod win over the form's; an empty action
    // means the current address.
    std::string action = e->attributes.count("formaction") ? e->Attr("formaction") : form.action;
    std::string method = e->attributes.count("formmethod") ? e->Attr("formmethod") : form.method;
    action = action.empty() ? url_ : ResolveUrl(url_, action);
    if (action.empty()) return false;
    auto fields = page_.FormFields(e->form, e);
    if (method == "post" || method == "POST") {
        navigation.method = "POST";
        navigation.url = action;
        navigation.form = std::move(fields);
    } else {
        // The fields replace any query of the action: "/pay?step=1#top" with a=b becomes
        // "/pay?a=b", and without fields "/pay".
        navigation.url = action.substr(0, action.find_first_of("?#"));
        if (!fields.empty()) navigation.url += "?" + EncodeFormFields(fields);
    }
    Navigate(std::move(navigation));
    return true;
}

// Changes only the parsed page; nothing is sent until a press submits the form.
bool HeadlessWebView::SetFieldValue(const std::string& field, const std::string& value) {
    HtmlElement* control = page_.FindControl(field);
    if (!control) return false;
    control->value = value;
    return true;
}

void HeadlessWebView::FillField(const std::string& field, const std::string& text,
                                std::function<void(bool found)> done) {
    const bool found = SetFieldValue(field, text);
    Post([done = std::move(done), found] {
        if (done) done(found);
    });
}

// Asks the listeners as a user closing the window would; the view is hidden unless one sets
// keepOpen.
void HeadlessWebView::RequestClose() {
    Post([this] {
        bool keepOpen = false;
        onShouldClose.Invoke(keepOpen);
        if (!keepOpen) Hide();
    });
}

void HeadlessWebView::AddJavaScript(const std::string& script, PayloadCallback done) {
    added_.push_back(script);
    Post([this, script] { onScriptAdded.Invoke(script); });
    Answer(std::move(done), WebViewPayload{"0", "", NextIdentifier()});
}

void HeadlessWebView::EvaluateJavaScript(const std::string& script, PayloadCallback done) {
    evaluated_.push_back(script);
    // The result is worked out during the call and only its delivery is posted; an identifier set
    // by scriptResult is overwritten.
    WebViewPayload payload = scriptResult ? scriptResult(script) : WebViewPayload{"0", "", ""};
    payload.identifier = NextIdentifier();
    Post([this, script] { onScriptEvaluated.Invoke(script); });
    Answer(std::move(done), std::move(payload));
}

void HeadlessWebView::Answer(PayloadCallback done, WebViewPayload payload) {
    Post([done = std::move(done), payload = std::move(payload)] {
        if (done) done(payload);
    });
}

}  // namespace hx

/*
 * Takes one web payment from the provider's page to the settled order. Show copies the parameters
 * and loads the page; web view events then reach PageStarted and PageFinished, while Update polls
 * the address for an end marker. That marker, the Commit button and closing all lead to
 * ConfirmCommit, which picks the server to ask; the answer closes the window that opened the
 * payment or gives it a text to show. buyStatus ties the steps together: 0 is open, 1 asked, 2
 * answered, 3 being applied. Any value above 0 also keeps OnClose from asking again when an
 * answer's handler calls it.
 */
#include "payment/webpane/WebpaneCanvas.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebView.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/NetloomManager.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/OrderQuery.h"
#include "payment/deposit/WindowNodes.h"
#include "payment/utils/HelperFuncs.h"

namespace hexpop {

namespace {

// U+FFFD as the log lines of the payment view carry it.
constexpr const char* kMark = "\xEF\xBF\xBD\xEF\xBF\xBD";

constexpr const char* kName = "WebpaneCanvas";

hx::Transform* Path(hx::Transform& root, const std::string& path) {
    return WindowNode(root, path, kName);
}

template <class T>
T* Get(hx::Transform& root, const std::string& path) {
    return WindowPart<T>(root, path, kName);
}

// Null is accepted, so a node absent from the layout needs no test by the caller. An unchanged
// state is skipped, so the object's own SetActive runs only on a real change.
void SetActive(hx::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

void SetActive(hx::Transform* node, bool active) {
    if (node) SetActive(&node->gameObject(), active);
}

}  // namespace

bool WebpaneCanvas::CanOpen(const std::string& url) {
    // CheckUrl answers with its reason for refusing, so an empty text means the address is
    // accepted.
    const std::string why = hx::HttpClient::CheckUrl(url);
    if (!why.empty()) hx::Log::Error("WebpaneCanvas: the payment page is not opened: " + why);
    return why.empty();
}

void WebpaneCanvas::OnInstanceInit() {
    hx::Transform& root = transform();
    hx::Transform* mobile = Path(root, "MobilePlatform");
    gob_MobilePlatform = mobile ? &mobile->gameObject() : nullptr;
    // The paths below are relative to this node, not to the root. A part that is not found leaves
    // its reference null, and later uses of these parts test for that.
    if (mobile) {
        if (hx::Transform* t = Path(*mobile, "Webpane")) webViewTemp = &t->gameObject();
        rtf_WebRect = dynamic_cast<hx::RectTransform*>(Path(*mobile, "WebRect"));
        rtf_DevpWebRect = dynamic_cast<hx::RectTransform*>(Path(*mobile, "DevpWebRect"));
        inputField = Get<hx::InputField>(*mobile, "Toolbar/InputField");
        desc = Get<hx::Text>(*mobile, "Toolbar/DescScrollView/Viewport/Content");
        pageTitle_ = Get<hx::Text>(*mobile, "WebRect/Title");
        pageAddress_ = Get<hx::Text>(*mobile, "WebRect/Address");
        pageText_ = Get<hx::Text>(*mobile, "WebRect/Note");
        if (hx::Transform* spin = Path(*mobile, "WebRect/Spinner")) spinner_ = &spin->gameObject();
    }
    hx::Transform* editor = Path(root, "Editor");
    gob_Editor = editor ? &editor->gameObject() : nullptr;
    if (editor) {
        if_order_id = Get<hx::InputField>(*editor, "order_id");
        if_end_url = Get<hx::InputField>(*editor, "end_url");
        if_url_params = Get<hx::InputField>(*editor, "url_params");
        if_js = Get<hx::InputField>(*editor, "js");
    }
    hx::Ref<WebpaneCanvas> self(this);
    // fn captures the bare this, so every listener also holds self and tests it first; a click
    // after this object is gone then does nothing.
    const auto wire = [&](hx::Transform* base, const char* path, std::function<void()> fn) {
        if (!base) return;
        if (auto* b = Get<hx::Button>(*base, path))
            b->onClick.AddListener([self, fn] {
                if (self) fn();
            });
    };
    wire(mobile, "Toolbar/Go", [this] { OnGo(); });
    wire(mobile, "Toolbar/Back", [this] { OnBack(); });
    wire(mobile, "Toolbar/Close", [this] { OnClose(true); });
    wire(editor, "Commit", [this] { OnCommit(); });
    wire(editor, "Close", [this] { OnClose(true); });
    wire(editor, "Copy", [this] {
        // The list is empty until a Show brings scripts, and front() on an empty vector is
        // undefined. Show has decoded them by then, so the clipboard gets the decoded script.
        if (!webpaneParams.javascripts.empty())
            HelperFuncs::CopyToClipboard(webpaneParams.javascripts.front().script);
    });
    gameObject().SetActive(false);
    intervalTime.emplace(1.0f);
    loadUrlTimes.clear();
    // The developer layout is for people testing pages; players never see it.
    SetDevp();
}

void WebpaneCanvas::OnDestroy() {
    webView.reset();
}

void WebpaneCanvas::SetDevp() {
    hx::GameObject* devRect = rtf_DevpWebRect ? &rtf_DevpWebRect->gameObject() : nullptr;
    // The rect's own active state is the switch, with no separate flag: a call shows the developer
    // layout when the rect is hidden and hides it when it is shown. A rect that is active in the
    // layout is therefore hidden by the call in OnInstanceInit.
    const bool show = !(devRect && devRect->activeSelf());
    SetActive(devRect, show);
    if (inputField) inputField->readOnly = !show;  // an address bar, editable for developers
    if (hx::GameObject* mobile = gob_MobilePlatform.Get()) {
        for (const char* path : {"Toolbar/DescScrollView", "Toolbar/Go", "Toolbar/Back"})
            SetActive(mobile->transform().Find(path), show);
    }
}

std::string WebpaneCanvas::currURL() const {
    return webView ? webView->url() : "";
}

// Searches the whole address, query included, and lists the hits in the order of URLKeywords, not
// of their place in the text. An address with "3DS" before "PayPal" gives "paypal,3ds"; one
// without a keyword gives an empty text.
std::string WebpaneCanvas::GetURLKeywords(const std::string& url) {
    std::string lower = url;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char holds for non-ASCII bytes on many platforms.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string out;
    for (const char* keyword : URLKeywords) {
        if (lower.find(keyword) == std::string::npos) continue;
        if (!out.empty()) out += ",";
        out += keyword;
    }
    return out;
}

void WebpaneCanvas::Show(const Commodity& c, const WebpaneParams& params) {
    // What belonged to the previous payment is reset first. A buyStatus left above 0 would block
    // every confirmation of this one.
    buyStatus = 0;
    currPageStartedUrl.clear();
    currPageFinishedUrl.clear();
    commodity = c;
    loadUrlTimes.clear();
    webpaneParams = params;
    // This decodes the copy, so the caller's params keep their Base64 text and can be passed to
    // Show again. Decoding has to come before the page loads, because PageFinished runs the stored
    // text as it is.
    webpaneParams.DeBase64JS();
    log_.clear();
    if (desc) desc->SetText("");
    gameObject().SetActive(true);
    if (if_url_params) if_url_params->SetText("");
    intervalTime.emplace(1.0f);
    AutoCreateWebView();
    if (!webView->embedded()) {
        // No web view here: the page opens in the system browser, and the panel lets the
        // tester say when it is done (the server still decides what was paid).
        webView->Load(params.url);
        SetActive(gob_Editor.Get(), true);
        SetActive(gob_MobilePlatform.Get(), false);
        if (if_order_id) if_order_id->SetText(params.order_id);
        if (if_end_url) if_end_url->SetText("");
        if (if_js) if_js->SetText(webpaneParams.JavaScriptsToString());
        return;
    }
    hx::Log::Info("WebpaneCanvas Show");
    SetActive(gob_Editor.Get(), false);
    SetActive(gob_MobilePlatform.Get(), true);
    webView->Show();
    webView->Load(params.url);
    ShowPageInfo();
}

void WebpaneCanvas::AutoCreateWebView() {
    // After OnClose(false) the old view still exists and is used again. Returning here also keeps
    // the listeners below from being added twice, which would handle each page event twice.
    if (webView) return;
    webView = hx::WebView::Create(hx::Engine::Current());
    webView->SetSize(540, 860);
    hx::Log::Info("AutoCreateWebView success");
    hx::Ref<WebpaneCanvas> self(this);
    webView->onPageStarted.AddListener([self](const std::string& url) {
        if (self) self->PageStarted(url);
    });
    webView->onPageFinished.AddListener([self](int status, const std::string& url) {
        if (self) self->PageFinished(status, url);
    });
    // Passing false keeps the web view object alive here, since its own event is still being
    // delivered while OnClose runs.
    webView->onShouldClose.AddListener([self](bool&) {
        if (self) self->OnClose(false);
    });
}

void WebpaneCanvas::Update() {
    if (!intervalTime || !intervalTime->IsNextTime() || !webView) return;
    ShowPageInfo();  // a page's title may come after it finished
    const std::string url = webView->url();
    // Pay status 1 reports that the page reached its end, while OnClose reports 0. Neither settles
    // the order; the server's answer does.
    if (buyStatus == 0 && webpaneParams.CheckChargeEnd(url))
        ConfirmCommit(webpaneParams.order_no, 1, url, "");
}

void WebpaneCanvas::AppendLog(const std::string& line) {
    log_ += (log_.empty() ? "" : "\n") + line;
    if (desc) desc->SetText(log_);
}

// There is one entry for each address. Loading an address again restarts its clock, and the
// earlier duration stays in end until the new load finishes.
void WebpaneCanvas::StartUrlTime(const std::string& url) {
    for (auto& t : loadUrlTimes) {
        if (t.url == url) {
            t.start = hx::Time::realtimeSinceStartup();
            return;
        }
    }
    loadUrlTimes.emplace_back(url);
}

// end holds a duration, not a point in time: a page started at 12.0 and finished at 13.5 gets 1.5.
// An address that never started has no entry and is ignored.
void WebpaneCanvas::EndUrlTime(const std::string& url) {
    for (auto& t : loadUrlTimes)
        if (t.url == url) t.end = hx::Time::realtimeSinceStartup() - t.start;
}

void WebpaneCanvas::PageStarted(const std::string& url) {
    one_start_time = hx::Time::realtimeSinceStartup();
    currPageStartedUrl = url;
    StartUrlTime(url);
    AppendLog("WebpaneCanvas PageStarted: " + url);
    hx::Log::Info(std::string("WebpaneCanvas") + kMark + "PageStarted" + kMark + ": " + url);
    ShowPageInfo();
}

void WebpaneCanvas::PageFinished(int, const std::string& url) {
    // This is set before ShowPageInfo, which compares it with the web view's address to tell
    // whether the page has loaded.
    currPageFinishedUrl = url;
    EndUrlTime(url);
    AppendLog("WebpaneCanvas PageFinished: " + url);
    hx::Log::Info(std::string("WebpaneCanvas") + kMark + "PageFinished" + kMark + ": " + url);
    ShowPageInfo();
    // The text is empty when no script fits this address, and then the page is left as it is.
    const std::string js = webpaneParams.CheckEvaluateJavaScript(url);
    if (js.empty() || !webView) return;
    hx::Log::Info(std::string("WebpaneCanvas  start ") + kMark + "AddJavaScript" + kMark + ": " +
                  js);
    hx::Ref<WebpaneCanvas> self(this);
    webView->AddJavaScript(js, [self, js](const hx::WebViewPayload& added) {
        // The answer comes later, and OnClose(true) may have reset the web view by then, so the
        // object and its view are both tested before the next step. The timer's callback below
        // does the same.
        if (!self || !self->webView) return;
        if (!added.ok()) {
            hx::Log::Error(std::string("WebpaneCanvas ") + kMark + "AddJavaScript" + kMark +
                           " Fail: identifier=" + added.identifier + " data=" + added.data);
            return;
        }
        hx::Log::Info(std::string("WebpaneCanvas ") + kMark + "AddJavaScript" + kMark +
                      " Succ: identifier=" + added.identifier);
        hx::Log::Info(std::string("WebpaneCanvas start ") + kMark + "EvaluateJavaScript" + kMark +
                      ": " + js);
        // The added script defines all(); it runs a second later, or at once when timers fail.
        self->webView->EvaluateJavaScript(
            "setTimeout(all,1000);", [self](const hx::WebViewPayload& timer) {
                if (!self || !self->webView) return;
                if (timer.ok()) {
                    hx::Log::Info(std::string("WebpaneCanvas ") + kMark + "EvaluateJavaScript" +
                                  kMark + " Succ: identifier=" + timer.identifier);
                    return;
                }
                hx::Log::Error(std::string("WebpaneCanvas ") + kMark + "EvaluateJavaScript" +
                               kMark + " Fail: identifier=" + timer.identifier +
                               " data=" + timer.data);
                // This is the last attempt. Its result is only logged, so the callback captures
                // nothing and needs no test of self.
                self->webView->EvaluateJavaScript("all();", [](const hx::WebViewPayload& all) {
                    if (all.ok())
                        hx::Log::Info(std::string("WebpaneCanvas ") + kMark +
                                      "EvaluateJavaScript all" + kMark +
                                      "Succ: identifier=" + all.identifier);
                    else
                        hx::Log::Error(std::string("WebpaneCanvas ") + kMark +
                                       "EvaluateJavaScript all" + kMark +
                                       " Fail: identifier=" + all.identifier + " data=" + all.data);
                });
            });
    });
}

void WebpaneCanvas::ShowPageInfo() {
    if (!webView) return;
    const std::string url = webView->url();
    // An address that does not parse leaves the bar and the address line empty. The bar is not
    // written while it has the focus, because the refresh from Update would overwrite what is
    // being typed.
    const hx::UrlParts parts = hx::ParseUrl(url);
    // The address bar says where the page is, as a browser's does (never its query, which
    // may carry the provider's tokens).
    if (inputField && !inputField->isFocused())
        inputField->SetTextWithoutNotify(parts.valid ? parts.host + parts.path : "");
    // Only the address that finished last counts as loaded. After a move to another address the
    // two differ, so the spinner returns until that page finishes too.
    const bool loaded = currPageFinishedUrl == url && !url.empty();
    if (spinner_) spinner_->SetActive(!loaded);
    // The note sits at -340 while the spinner shows and at -150 once it is gone.
    if (auto* note =
            pageText_ ? dynamic_cast<hx::RectTransform*>(&pageText_->transform()) : nullptr)
        note->SetAnchoredPosition({0, loaded ? -150.0f : -340.0f});
    if (pageAddress_) pageAddress_->SetText(parts.valid ? parts.host : "");
    if (pageTitle_) {
        const std::string title = webView->title();
        pageTitle_->SetText(title.empty() ? "Secure payment" : title);
    }
    if (pageText_)
        pageText_->SetText(loaded ? "Finish the payment in the payment window."
                                  : "Opening the payment page...");
}

void WebpaneCanvas::OnGo() {
    if (webView && inputField && !inputField->text().empty()) webView->Load(inputField->text());
}

void WebpaneCanvas::OnBack() {
    if (webView) webView->GoBack();
}

// Serves the editor panel, where the tester enters the end address and parameters by hand. Both
// are used only when the game server confirms the order.
void WebpaneCanvas::OnCommit() {
    ConfirmCommit(webpaneParams.order_no, 1, if_end_url ? if_end_url->text() : "",
                  if_url_params ? if_url_params->text() : "");
}

void WebpaneCanvas::OnClose(bool destroy) {
    // Asking comes before the teardown: currURL gives an empty text once the web view is reset,
    // and the game server is sent that address.
    ConfirmCommit(webpaneParams.order_no, 0, currURL(), "");
    if (webView) {
        webView->Stop();
        webView->CleanCache();
        // Without destroy the stopped view is kept, listeners included, for the next Show.
        if (destroy) {
            webView->Hide();
            webView.reset();
        }
    }
    gameObject().SetActive(false);
}

void WebpaneCanvas::ConfirmCommit(const std::string& order_no, int payStatus,
                                  const std::string& endUrl, const std::string& urlParams) {
    if (buyStatus > 0) return;  // a payment is confirmed at most once
    // With neither number there is no order to ask about, as when OnClose runs before the first
    // Show.
    if (webpaneParams.order_no.empty() && webpaneParams.order_id.empty()) return;
    // The server that numbered the order confirms it: the pay center when it gave a number
    // (card charges always), the game server otherwise.
    if (!webpaneParams.order_no.empty())
        ConfirmCommit_PayC(order_no, payStatus);
    else
        ConfirmCommit_BS(webpaneParams.order_id, endUrl, urlParams);
}

// Sums up the page loads and marks the question as asked. Loads that never finished still have end
// at 0 and are left out: durations of 1.5, 0 and 2.0 give a time of 3.5 and a count of 2.
void WebpaneCanvas::SendingConfirmation() {
    allUrlLoadTime = 0;
    allUrlLoadCount = 0;
    for (auto& t : loadUrlTimes) {
        if (t.end <= 0) continue;
        allUrlLoadTime += t.end;
        ++allUrlLoadCount;
    }
    // This is raised before the request goes out, so closing the view while the answer is pending
    // sends no second question.
    buyStatus = 1;
}

void WebpaneCanvas::ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                                     const std::string& url_params) {
    // ConfirmCommit has tested this already, but this method is public and can also be called
    // directly.
    if (buyStatus > 0) return;
    SendingConfirmation();
    hx::Ref<WebpaneCanvas> self(this);
    // order_id is copied into the callback because the reference may point into webpaneParams,
    // which another Show replaces before the answer arrives.
    auto request = std::make_shared<ChargeWebviewCommitRequest>(
        order_id, end_url, url_params, [self, order_id](std::shared_ptr<Response> r) {
            if (!self) return;
            self->buyStatus = 2;
            const auto* typed = r ? r->As<ChargeWebviewCommitResponse>() : nullptr;
            // No response, a nonzero code and an unexpected type are handled alike: none of them
            // tells what became of the order, so it is not settled here.
            if (!r || r->code != 0 || !typed) {
                // No word on the order: it stays open and is asked about at the next start.
                NotifyChargeFailed();
                self->OnClose(true);
                // OnClose leaves webpaneParams alone, so TellOpener can still read from it which
                // window to address.
                self->TellOpener(ChargeOutcomeText(EChargeOutcome::Undecided));
                return;
            }
            self->ConfirmResult_BS(order_id, typed->data);
        });
    request->waitName = "WebpaneCanvas";
    request->UseEncrypt();
    request->Post();
    // The player loses sight of the page as soon as the question is sent. The web view object
    // itself lives on until the answer calls OnClose(true).
    if (webView) webView->Hide();
    gameObject().SetActive(false);
}

void WebpaneCanvas::ConfirmResult_BS(const std::string& order_id,
                                     const ChargeWebviewCommitData& data) {
    buyStatus = 3;
    ChargeOrders* orders = ChargeOrders::Instance();
    // Response code 0 only says that the server answered; data.status decides the outcome. Without
    // a ChargeOrders instance the state is translated directly, so the opener still gets a result
    // but no order is settled here.
    const EChargeOutcome outcome = orders ? orders->Settle(order_id, data.status, 0, data.error)
                                          : OutcomeOfOrderState(data.status);
    if (outcome == EChargeOutcome::Paid) {
        CloseOpener();
    } else {
        NotifyChargeFailed();
        TellOpener(ChargeOutcomeText(outcome));
    }
    OnClose(true);
}

// Asks the pay center about the order. Unlike the game server's request, this one carries
// payStatus and no end address.
void WebpaneCanvas::ConfirmCommit_PayC(const std::string& order_no, int payStatus) {
    if (buyStatus > 0) return;
    SendingConfirmation();
    hx::Ref<WebpaneCanvas> self(this);
    QueryPayCenterOrder(order_no, "WebpaneCanvas", payStatus,
                        [self, order_no, payStatus](const std::optional<QueryOrderResponse>& a) {
                            if (!self) return;
                            self->buyStatus = 2;
                            self->ConfirmResult_PayC(order_no, payStatus, a);
                        });
    if (webView) webView->Hide();
    gameObject().SetActive(false);
}

void WebpaneCanvas::ConfirmResult_PayC(const std::string& order_id, int,
                                       const std::optional<QueryOrderResponse>& answer) {
    // ChannelName keeps its result in channel, so clearing it makes the next call derive the name
    // from order_id again.
    webpaneParams.channel.clear();
    buyStatus = 3;
    // The answer may be empty when the query brought none. It is passed on as it is, and the
    // outcome returned covers that case too.
    const EChargeOutcome outcome = SettleByQueryAnswer(order_id, answer);
    if (outcome == EChargeOutcome::Paid)
        CloseOpener();
    else
        TellOpener(ChargeOutcomeText(outcome));
    OnClose(true);
}

// Card payments report to the card form and every other type to the deposit window. If that window
// no longer exists, the text is dropped.
void WebpaneCanvas::TellOpener(const std::string& text) {
    if (webpaneParams.deposite_type == DepositInfoUI::channel_key_credit_card) {
        if (auto* form = CreditCardUI::Instance()) form->ShowStatus(text);
    } else if (auto* window = DepositInfoUI::Instance()) {
        window->ShowStatus(text);
    }
}

// Runs only for a paid order; any other outcome leaves the opener in place to show the text from
// TellOpener.
void WebpaneCanvas::CloseOpener() {
    if (webpaneParams.deposite_type == DepositInfoUI::channel_key_paypal) {
        if (auto* window = DepositInfoUI::Instance()) window->ClosePanel();
    } else if (webpaneParams.deposite_type == DepositInfoUI::channel_key_credit_card) {
        if (auto* form = CreditCardUI::Instance()) form->CloseUI();
    }
}

}  // namespace hexpop

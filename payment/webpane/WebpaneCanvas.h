#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/InstanceMonoBase.h"
#include "engine/core/Object.h"
#include "engine/platform/WebView.h"
#include "net/api/ChargeWebviewCommitResponse.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/Commodity.h"
#include "payment/utils/IntervalTime.h"
#include "payment/webpane/WebpaneParams.h"

namespace hx {
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace hx

namespace hexpop {

// The web payment view: opens the provider's page (in the embedded web view, or the system
// browser with a confirmation panel where there is none), adds the provider's scripts to the
// pages they are for, watches the address once a second for the end of the payment and then
// asks the server that opened the order for the result, once.
class WebpaneCanvas : public InstanceMonoBase<WebpaneCanvas> {
public:
    static constexpr const char* TemplateName = "Deposit/WebpaneCanvas";
    static inline const char* const URLKeywords[] = {"paypal", "3ds", "arcot", "reddot", "glocash"};
    using WebpaneParams = hexpop::WebpaneParams;
    using LoadUrlTime = hexpop::LoadUrlTime;

    // Whether a payment page may be opened at this address: https, or http from this machine.
    static bool CanOpen(const std::string& url);

    void OnInstanceInit() override;
    void OnDestroy() override;
    void Update() override;

    void Show(const Commodity& commodity, const WebpaneParams& params);
    void SetDevp();
    void OnGo();
    void OnBack();
    void OnCommit();
    // Closing still asks the server for the result (pay status 0) unless a confirmation was
    // sent; the web view stops, forgets its cache and, with destroy, is torn down.
    void OnClose(bool destroy);

    void ConfirmCommit(const std::string& order_no, int payStatus, const std::string& endUrl,
                       const std::string& urlParams);
    void ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                          const std::string& url_params);
    void ConfirmResult_BS(const std::string& order_id, const ChargeWebviewCommitData& data);
    void ConfirmCommit_PayC(const std::string& order_no, int payStatus);
    void ConfirmResult_PayC(const std::string& order_id, int payStatus,
                            const std::optional<QueryOrderResponse>& answer);

    bool CheckedURL() const { return buyStatus > 0; }
    std::string currURL() const;
    static std::string GetURLKeywords(const std::string& url);
    hx::WebView* view() const { return webView.get(); }

    std::string monitor_url;
    hx::Ref<hx::GameObject> gob_MobilePlatform;
    hx::Ref<hx::GameObject> webViewTemp;
    std::unique_ptr<hx::WebView> webView;
    hx::Ref<hx::RectTransform> rtf_WebRect;
    hx::Ref<hx::RectTransform> rtf_DevpWebRect;
    hx::Ref<hx::InputField> inputField;
    hx::Ref<hx::Text> desc;
    hx::Ref<hx::GameObject> gob_Editor;
    hx::Ref<hx::InputField> if_order_id;
    hx::Ref<hx::InputField> if_end_url;
    hx::Ref<hx::InputField> if_url_params;
    hx::Ref<hx::InputField> if_js;
    std::optional<IntervalTime> intervalTime;
    std::string currPageStartedUrl;
    std::string currPageFinishedUrl;
    std::vector<LoadUrlTime> loadUrlTimes;
    float allUrlLoadTime = 0;
    int allUrlLoadCount = 0;
    int buyStatus = 0;
    float one_start_time = 0;
    Commodity commodity;
    WebpaneParams webpaneParams;

private:
    void AutoCreateWebView();
    void PageStarted(const std::string& url);
    void PageFinished(int statusCode, const std::string& url);
    void StartUrlTime(const std::string& url);
    void EndUrlTime(const std::string& url);
    void SendingConfirmation();
    void ShowPageInfo();
    // The opener window (deposit window or card form) learns the outcome.
    void TellOpener(const std::string& text);
    void CloseOpener();
    void AppendLog(const std::string& line);

    hx::Ref<hx::Text> pageTitle_;
    hx::Ref<hx::Text> pageText_;
    hx::Ref<hx::Text> pageAddress_;
    hx::Ref<hx::GameObject> spinner_;
    std::string log_;
};

}  // namespace hexpop

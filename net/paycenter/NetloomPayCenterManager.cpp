#include "net/paycenter/NetloomPayCenterManager.h"

#include <nlohmann/json.hpp>

#include "net/HTTPHelper.h"
#include "net/WaittingUI.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/DebugLog.h"

namespace hexpop {

void NetloomPayCenterManager::Post(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (auto* m = Instance()) m->_Post(std::move(request));
}

void NetloomPayCenterManager::Get(std::shared_ptr<PayCenterRequest> request) {
    if (!request) return;
    if (auto* m = Instance()) m->_Get(std::move(request));
}

void NetloomPayCenterManager::Start() {
    EnsureBaseUrl();
}

void NetloomPayCenterManager::EnsureBaseUrl() {
    if (!APIURL.empty()) return;
    if (auto* config = FunctionDefine::Instance())
        APIURL = config->payCenterUrl + "/api/" + APIVersion;
}

void NetloomPayCenterManager::_Post(std::shared_ptr<PayCenterRequest> request) {
    // A request whose path is still in flight is dropped here, without a call to its OnResult.
    if (IsUniqued(*request)) return;
    StartCoroutine(Request(std::move(request)));
}

void NetloomPayCenterManager::_Get(std::shared_ptr<PayCenterRequest> request) {
    request->isGet = true;
    _Post(std::move(request));
}

bool NetloomPayCenterManager::IsUniqued(const PayCenterRequest& request) {
    // The insert tests and claims the path in one step: second is false when the path was already
    // there. Calling this therefore changes uniqueAPIs and is no plain query.
    return !uniqueAPIs.insert(request.api).second;
}

void NetloomPayCenterManager::ShowWaittingUI(const PayCenterRequest& request) {
    auto* ui = WaittingUI::Instance();
    if (!ui) return;
    if (request.waitParentEx)
        ui->Show(request.waitParentEx->gameObject().name, request.waitParentEx.Get(),
                 request.waitDesc);
    else if (!request.waitName().empty())
        ui->Show(request.waitName(), request.waitParent.Get(), request.waitDesc);
}

void NetloomPayCenterManager::HideWaittingUI(const PayCenterRequest& request) {
    auto* ui = WaittingUI::Instance();
    if (!ui) return;
    if (request.waitParentEx)
        ui->Hide(request.waitParentEx->gameObject().name);
    else if (!request.waitName().empty())
        ui->Hide(request.waitName());
}

hx::Routine NetloomPayCenterManager::Request(std::shared_ptr<PayCenterRequest> request) {
    if (request->delayRe > 0) co_await hx::WaitForSecondsRealtime(request->delayRe);
    // Start may have found no FunctionDefine instance, so the address is tried again here; it
    // becomes payCenterUrl + "/api/v1".
    EnsureBaseUrl();
    // Counted before the answer comes: with repeat 5 the first send leaves 4 and the fifth leaves
    // 0, which ends the retries.
    --request->repeat;
    hx::HttpRequestData data;
    if (request->isGet) {
        data.method = "GET";
        data.url = APIURL + "/" + request->api + "?" + request->GenGetParams();
    } else {
        data.method = "POST";
        data.url = APIURL + "/" + request->api;
        if (request->useRawData) {
            data.headers.push_back({"Content-Type", "application/json"});
            data.rawBody = request->GenPostByteData();
        } else {
            request->SetNetloomFields(data);
        }
    }
    data.timeoutSeconds = request->timeout;
    // The answer can arrive after the manager is gone, so the callback tests self first. Capturing
    // the shared request keeps it alive until then.
    hx::Ref<NetloomPayCenterManager> self(this);
    hx::HttpClient::Of(hx::Engine::Current())
        .Send(std::move(data), [self, request](const hx::HttpResponseData& response) {
            if (self) self->OnRequestFinished(request, response);
        });
    ShowWaittingUI(*request);
}

hx::Routine NetloomPayCenterManager::DoRequest(std::shared_ptr<PayCenterRequest> request) {
    ShowWaittingUI(*request);
    // DoResponse has released the path, so it is claimed again before the pause; otherwise a new
    // request for it could slip in between.
    uniqueAPIs.insert(request->api);
    if (request->repeatSpace > 0) co_await hx::WaitForSecondsRealtime(request->repeatSpace);
    co_await Request(request);
}

void NetloomPayCenterManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& request,
                                                const hx::HttpResponseData& response) {
    HideWaittingUI(*request);
    if (DoResponse(*request, response)) return;
    if (request->repeat >= 1)
        StartCoroutine(DoRequest(request));
    else if (request->OnFailedOK)
        request->OnFailedOK();  // every attempt failed on the wire: OnResult never comes
}

bool NetloomPayCenterManager::DoResponse(PayCenterRequest& request,
                                         const hx::HttpResponseData& http) {
    const std::string& api = request.api;
    // Released before OnResult runs, so the callback may itself send to the same path.
    uniqueAPIs.erase(api);
    if (http.state != hx::EHttpState::Finished) {
        hx::Log::Warning("【PayCenter Netloom fail " + api +
                         "】:" + HTTPHelper::ToRequestErrorString(http));
        return false;
    }
    if (http.IsSuccess()) {
        hx::Log::Info(std::string(DebugLog::Deposit) + "【PayCenter Response " + api + "】 " +
                      DebugLog::End + http.body);
        if (request.OnResult) request.OnResult(http.body);
        return true;
    }
    std::string error = HTTPHelper::ToHTTPResponseErrorString(http);
    // An HTTP error status is reported in the usual envelope: status 0 makes IsFailed true, and
    // error_msg carries the HTTP error text.
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["info"] = "";
    envelope["status"] = 0;
    envelope["error"] = {{"error_code", 0}, {"error_msg", error}};
    if (request.OnResult)
        request.OnResult(envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    hx::Log::Warning("【PayCenter Netloom fail " + api + "】:" + error);
    // The server did answer, so an HTTP 500, for example, is not retried.
    return true;
}

}  // namespace hexpop

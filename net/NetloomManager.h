#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/InstanceMonoBase.h"
#include "engine/platform/HttpClient.h"
#include "net/HttpRequest.h"

namespace hexpop {

// Sends game-server requests, one per API path at a time, retries client-side failures and
// classifies every answer by its code before it reaches the caller.
class NetloomManager : public InstanceMonoBase<NetloomManager> {
public:
    static inline const std::set<std::string> ignorePopupNoticeAPIs = {"rank/info",
                                                                       "history/match"};
    static inline const std::set<std::string> callbackPopupNoticeAPIs = {"game/start"};
    static inline const std::set<std::string> noHandleResponseAPIs = {"client/report"};

    // Dropped silently when the manager does not exist or the request may not be sent.
    static void Post(std::shared_ptr<HttpRequest> request);
    static void Get(std::shared_ptr<HttpRequest> request);

    void OnInstanceInit() override;
    void Start() override;

    void _Post(std::shared_ptr<HttpRequest> request);
    void _Get(std::shared_ptr<HttpRequest> request);
    bool IsUniqued(const HttpRequest& request);
    void SetDefHeaders(hx::HttpRequestData& request) const;
    void ShowWaittingUI(const HttpRequest& request);
    void HideWaittingUI(const HttpRequest& request);
    static void _SendClientLogError(const std::string& info, int flag);
    // The raw body of a JSON POST: the signed JSON, or its encrypted envelope. Nothing when
    // the envelope could not be made (the reason is logged).
    std::optional<std::string> CheckUseEncryptData(HttpRequest& request);
    // Classifies one finished exchange; true when it is handled (no retry).
    bool DoResponse(HttpRequest& request, const hx::HttpResponseData& response);

    std::set<std::string> uniqueAPIs;
    std::string GSAPIURL;
    std::vector<std::pair<std::string, std::string>> headers;

private:
    hx::Routine Request(std::shared_ptr<HttpRequest> request);
    hx::Routine DoRequest(std::shared_ptr<HttpRequest> request);
    void OnRequestFinished(const std::shared_ptr<HttpRequest>& request,
                           const hx::HttpResponseData& response);
    void Callback(HttpRequest& request, std::shared_ptr<Response> response);
    void EnsureBaseUrl();
};

}  // namespace hexpop

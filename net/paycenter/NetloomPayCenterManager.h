#pragma once

#include <memory>
#include <set>
#include <string>

#include "base/InstanceMonoBase.h"
#include "engine/platform/HttpClient.h"
#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

// Sends pay-center requests, one per API path at a time, retries transport failures and
// hands the raw answer text to the caller, who reads it into the record it expects.
class NetloomPayCenterManager : public InstanceMonoBase<NetloomPayCenterManager> {
public:
    static constexpr const char* APIVersion = "v1";

    static void Post(std::shared_ptr<PayCenterRequest> request);
    static void Get(std::shared_ptr<PayCenterRequest> request);

    void Start() override;

    void _Post(std::shared_ptr<PayCenterRequest> request);
    void _Get(std::shared_ptr<PayCenterRequest> request);
    bool IsUniqued(const PayCenterRequest& request);
    void ShowWaittingUI(const PayCenterRequest& request);
    void HideWaittingUI(const PayCenterRequest& request);
    // True when the exchange is over (an answer of any HTTP status); false retries.
    bool DoResponse(PayCenterRequest& request, const hx::HttpResponseData& response);

    std::set<std::string> uniqueAPIs;
    std::string APIURL;

private:
    hx::Routine Request(std::shared_ptr<PayCenterRequest> request);
    hx::Routine DoRequest(std::shared_ptr<PayCenterRequest> request);
    void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& request,
                           const hx::HttpResponseData& response);
    void EnsureBaseUrl();
};

}  // namespace hexpop

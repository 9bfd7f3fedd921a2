#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/platform/HttpClient.h"
#include "net/ParamList.h"

namespace hexpop {

using OnPayCenterResult = std::function<void(const std::string& text)>;

// One call to the pay center. Every request carries the application's identity and a nonce
// and is signed with an MD5 digest over the Base64 forms of its parameters and the app
// secret. Made with std::make_shared; the answer text reaches OnResult once.
class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
public:
    static constexpr const char* SignatureName = "signature";
    static constexpr const char* nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int defTimeOut = 30;

    explicit PayCenterRequest(OnPayCenterResult onResult = nullptr);
    virtual ~PayCenterRequest() = default;

    OnPayCenterResult OnResult;
    std::string api;
    bool isGet = false;
    std::string postContentType;
    bool useRawData = false;
    float delayRe = 0;
    int repeat = 1;
    float repeatSpace = 0;
    int failType = 0;
    std::string failDesc = "Fail";
    // Called once when every attempt failed on the wire (OnResult is then never called).
    std::function<void()> OnFailedOK;
    ParamList Params;
    std::string signature;
    bool needToken = true;
    int timeout = defTimeOut;
    bool isUnique = true;
    hx::Ref<hx::Transform> waitParent;
    hx::Ref<hx::Transform> waitParentEx;
    std::string waitDesc;

    // Stored as "PayC_" + name.
    void SetWaitName(const std::string& name) { waitName_ = "PayC_" + name; }
    const std::string& waitName() const { return waitName_; }

    template <class T>
    PayCenterRequest& AddParam(std::string key, T value) {
        Params.emplace_back(std::move(key), MakeParam(std::move(value)));
        return *this;
    }

    static std::string CreateNoncestr();
    void AutoTimestampParam();
    std::string GenSignature();
    std::string GenGetParams();
    std::vector<hx::HttpFormField> GenWWWForm();
    void SetNetloomFields(hx::HttpRequestData& request);
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }
    static std::string GetMD5x2(const std::string& text);
    static std::string GetMD5X2(const std::string& text);
    static std::string Hash(const std::string& text);
    static std::string Timezone();
    std::string Authorization() const { return ""; }

    void Post();
    void Get();

private:
    std::string waitName_;
};

}  // namespace hexpop

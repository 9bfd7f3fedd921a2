/*
 * Carries one server call from its parameters to its answer. A caller sets api and the options,
 * adds parameters and calls Post or Get, which pass the request to NetloomManager; the manager
 * picks the rendering method that fits the options and reports through OnResult. Rendering changes
 * the request: it may add or refresh the timestamp, it sorts Params and it stores the signature
 * texts.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/HttpClient.h"
#include "net/ParamList.h"
#include "net/Response.h"

namespace hexpop {

using OnResponse = std::function<void(std::shared_ptr<Response>)>;

// One call to the game server: its parameters, how they are signed and rendered, and the
// sending options. Made with std::make_shared and never reused after its answer.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    static constexpr const char* SignatureName = "signature";
    static constexpr int defTimeOut = 15;
    static constexpr int userLoginTimeOut = 30;

    explicit HttpRequest(OnResponse onResult = nullptr) : OnResult(std::move(onResult)) {}
    virtual ~HttpRequest() = default;

    // Can run once per failed attempt while retries go on, unless CallOnceWhenError is set; some
    // server codes end the request without calling it.
    OnResponse OnResult;
    std::string api;
    bool isGet = false;
    std::string postContentType;
    // Sends the parameters as a JSON body instead of form fields; isGet takes precedence over it.
    bool useRawData = false;
    float delayReq = 0;
    // Attempts left, lowered just before each one: 1 sends once, 3 allows two retries after the
    // first failure.
    int repeat = 1;
    // Real-time seconds to wait before a retry; delayReq is waited for as well.
    float repeatSpace = 1.0f;
    // Holds failures back from OnResult while attempts remain, so only the last one is reported.
    bool CallOnceWhenError = false;
    int failType = 0;
    std::string failDesc = "fail";
    std::function<void()> OnFailedOK;
    int needLog = 2;
    ParamList Params;
    std::string fileData;
    std::string signature;
    std::string signatured;
    std::string encryptSignature;
    std::string encryptSignatured;
    bool needToken = true;
    int timeout = defTimeOut;
    bool isUnique = true;
    // When false, the request is neither sent nor retried.
    bool doWithNoToken = true;
    std::string waitName;
    hx::Ref<hx::Transform> waitParent;
    // Takes precedence over waitName and waitParent; the name of its object then identifies the
    // waiting display.
    hx::Ref<hx::Transform> waitParentEx;
    std::string waitDesc;
    bool updateTimestamp = false;
    bool zip = false;
    bool isEncrypt = false;
    int64_t UserId = 0;

    template <class T>
    HttpRequest& AddParam(std::string key, T value) {
        Params.emplace_back(std::move(key), MakeParam(std::move(value)));
        return *this;
    }
    void AddFile(std::string bytes) { fileData = std::move(bytes); }
    void AddLoginParams(const std::string& distinct_id);
    void UseGZipCompress();
    void UseEncrypt();
    void SetNotUpdateTimestamp(int32_t t);

    // Whole hours of the device's offset from UTC, computed once per engine.
    static std::string Timezone();
    static std::string TimezoneOld();
    static std::string crackTimezone() { return Timezone(); }
    static std::string crackCommon() { return ""; }
    std::string Authorization() const { return ""; }

    void AutoTimestampParam();
    int64_t GetParamTimeStamp() const;
    std::string GenSignature();
    std::string GenEncryptSignature(const nlohmann::ordered_json& envelope);
    std::string GenGetParams();
    std::vector<hx::HttpFormField> GenWWWForm();
    void SetNetloomFields(hx::HttpRequestData& request);
    std::string GenPostJsonData();
    std::string GenPostByteData() { return GenPostJsonData(); }
    static std::string Hash(const std::string& text);

    void Post();
    void Get();
};

}  // namespace hexpop

/*
 * Sends HttpRequests and turns replies into Responses for their OnResult. _Post starts the Request
 * coroutine, which waits, builds the signed data and hands it to the HTTP client; the reply comes
 * back through OnRequestFinished to DoResponse, whose result says whether the exchange is over or
 * may be retried by DoRequest. uniqueAPIs lists the apis in flight: _Post adds, DoResponse
 * removes, DoRequest adds again for a retry. The request's repeat counter carries the attempts
 * left across these steps.
 */
#include "net/NetloomManager.h"

#include "engine/platform/DeviceInfo.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "net/WaittingUI.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/Encodings.h"

namespace hexpop {

namespace {
const char* kJsonStart =
    "\njson text start ----------------------------------------------------------------\n";
const char* kJsonEnd =
    "\njson text end ----------------------------------------------------------------";

// "{0}"-style placeholders, filled in one pass so that argument texts are never re-read.
std::string Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // An empty "{}", non-digit content or an index beyond args is no placeholder and is
            // copied as it stands: "{0} {x} {5}" with the single argument "a" gives "a {x} {5}".
            if (close != std::string::npos && close > i + 1) {
                std::string number = pattern.substr(i + 1, close - i - 1);
                if (number.find_first_not_of("0123456789") == std::string::npos) {
                    size_t index = std::stoul(number);
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}
}  // namespace

void NetloomManager::Post(std::shared_ptr<HttpRequest> request) {
    // A request with doWithNoToken off is dropped without a callback.
    if (!request || !request->doWithNoToken) return;
    if (auto* m = Instance()) m->_Post(std::move(request));
}

void NetloomManager::Get(std::shared_ptr<HttpRequest> request) {
    if (!request || !request->doWithNoToken) return;
    if (auto* m = Instance()) m->_Get(std::move(request));
}

void NetloomManager::OnInstanceInit() {
    headers = {{"VoxaVer", hx::DeviceInfo::EngineVersion()},
               {"AppVer", hx::DeviceInfo::AppVersion()},
               {"AppPlatform", hx::DeviceInfo::PlatformName()}};
}

void NetloomManager::Start() {
    EnsureBaseUrl();
}

void NetloomManager::EnsureBaseUrl() {
    // Runs before each request as well as at Start, since the configuration may not exist yet at
    // Start; once set, the address is kept.
    if (!GSAPIURL.empty()) return;
    if (auto* config = FunctionDefine::Instance()) GSAPIURL = config->payCenterUrl + "/api";
}

void NetloomManager::_Post(std::shared_ptr<HttpRequest> request) {
    // A second request for an api still in flight is dropped without a callback, even if its
    // parameters differ.
    if (IsUniqued(*request)) return;
    StartCoroutine(Request(std::move(request)));
}

void NetloomManager::_Get(std::shared_ptr<HttpRequest> request) {
    request->isGet = true;
    _Post(std::move(request));
}

bool NetloomManager::IsUniqued(const HttpRequest& request) {
    // insert reports false when the api is already listed, so asking also registers it.
    return !uniqueAPIs.insert(request.api).second;
}

void NetloomManager::SetDefHeaders(hx::HttpRequestData& request) const {
    for (auto& h : headers) request.headers.push_back(h);
}

void NetloomManager::ShowWaittingUI(const HttpRequest& request) {
    auto* ui = WaittingUI::Instance();
    if (!ui) return;
    // waitParentEx takes precedence over waitName. HideWaittingUI must choose the name the same
    // way, or what is shown here stays up.
    if (request.waitParentEx)
        ui->Show(request.waitParentEx->gameObject().name, request.waitParentEx.Get(),
                 request.waitDesc);
    else if (!request.waitName.empty())
        ui->Show(request.waitName, request.waitParent.Get(), request.waitDesc);
}

void NetloomManager::HideWaittingUI(const HttpRequest& request) {
    auto* ui = WaittingUI::Instance();
    if (!ui) return;
    if (request.waitParentEx)
        ui->Hide(request.waitParentEx->gameObject().name);
    else if (!request.waitName.empty())
        ui->Hide(request.waitName);
}

void NetloomManager::_SendClientLogError(const std::string& info, int) {
    hx::Log::Warning(info);
}

std::optional<std::string> NetloomManager::CheckUseEncryptData(HttpRequest& request) {
    std::string body = request.GenPostByteData();
    auto* config = FunctionDefine::Instance();
    // Both the configuration's switch and the request's own flag have to be on; otherwise the body
    // goes out as built.
    if (!config || !config->isOpenMessageEncrypt || !request.isEncrypt) return body;
    auto cipher = AESUtils::AESEncrypt(config->messageEncryptKey, body);
    // Request turns the missing value into a local failure instead of sending the plain body.
    if (!cipher) return std::nullopt;
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["encrypted"] = Encodings::ZipCompress(*cipher);
    envelope["timestamp"] = request.GetParamTimeStamp();
    // Comes last because it reads the two fields above.
    envelope["signature"] = request.GenEncryptSignature(envelope);
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

hx::Routine NetloomManager::Request(std::shared_ptr<HttpRequest> request) {
    if (request->delayReq > 0) co_await hx::WaitForSecondsRealtime(request->delayReq);
    EnsureBaseUrl();
    // Counted before sending, so later steps read repeat as the attempts left: 3 allows three
    // sends, with 2, 1 and 0 left after them, and 0 or 1 allows one.
    --request->repeat;
    hx::HttpRequestData data;
    data.url = GSAPIURL + "/" + request->api;
    std::optional<std::string> failure;
    if (request->isGet) {
        data.method = "GET";
        data.url += "?" + request->GenGetParams();
    } else if (request->useRawData) {
        data.method = "POST";
        data.headers.push_back({"Content-Type", "application/json"});
        data.rawBody = CheckUseEncryptData(*request);
        if (!data.rawBody) failure = "the encrypted envelope could not be made";
    } else {
        data.method = "POST";
        request->SetNetloomFields(data);
    }
    data.timeoutSeconds = request->timeout;
    SetDefHeaders(data);
    // The callback shares ownership of the request, keeping it alive until the reply, and tests
    // self because the manager may be gone by then.
    hx::Ref<NetloomManager> self(this);
    auto done = [self, request](const hx::HttpResponseData& response) {
        if (self) self->OnRequestFinished(request, response);
    };
    // A body that could not be made takes the same path as a failed exchange, so the api is
    // released, the waiting display is hidden and the retry rules apply.
    if (failure) {
        hx::HttpResponseData local;
        local.state = hx::EHttpState::Error;
        local.error = *failure;
        ShowWaittingUI(*request);
        done(local);
        co_return;
    }
    hx::HttpClient::Of(hx::Engine::Current()).Send(std::move(data), done);
    ShowWaittingUI(*request);
}

hx::Routine NetloomManager::DoRequest(std::shared_ptr<HttpRequest> request) {
    ShowWaittingUI(*request);
    // DoResponse has released the api; listing it again before the pause makes a new _Post of it
    // be dropped while the retry waits.
    uniqueAPIs.insert(request->api);
    if (request->repeatSpace > 0) co_await hx::WaitForSecondsRealtime(request->repeatSpace);
    co_await Request(request);
}

void NetloomManager::OnRequestFinished(const std::shared_ptr<HttpRequest>& request,
                                       const hx::HttpResponseData& response) {
    HideWaittingUI(*request);
    // True means settled, which includes most error codes sent by the server; false allows a
    // retry.
    bool handled = DoResponse(*request, response);
    if (!handled && request->repeat > 0 && request->doWithNoToken)
        StartCoroutine(DoRequest(request));
}

void NetloomManager::Callback(HttpRequest& request, std::shared_ptr<Response> response) {
    if (request.OnResult) request.OnResult(std::move(response));
}

bool NetloomManager::DoResponse(HttpRequest& request, const hx::HttpResponseData& http) {
    const std::string& api = request.api;
    // Released before any callback, so OnResult can post the same api again.
    uniqueAPIs.erase(api);
    // These apis count as handled even when the exchange failed: no callback and no retry.
    if (noHandleResponseAPIs.count(api)) return true;

    if (http.state != hx::EHttpState::Finished) {
        std::string error = HTTPHelper::ToRequestErrorString(http);
        hx::Log::Warning(" Netloom.HTTPRequest fail: api=【" + api + "】, error=" + error);
        // With CallOnceWhenError only the last failed attempt calls back; without it each one
        // does. If all attempts fail with repeat at 3, that is one call against three.
        if (request.CallOnceWhenError && request.repeat > 0) return false;
        auto r = std::make_shared<Response>();
        r->code = HTTPHelper::NegatedState(http.state);
        r->error = error;
        Callback(request, r);
        return false;
    }

    std::shared_ptr<Response> response;
    std::string text;
    if (!http.IsSuccess()) {
        response = std::make_shared<Response>();
        response->code = HttpRespCode::NetloomError;
        response->error = "[" + api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(http);
    } else {
        text = http.body;
        // A JSON object contains "{", so a body with one is taken as already plain even when
        // compression was asked for.
        if (request.zip && text.find('{') == std::string::npos)
            text = Encodings::ZipDecompress(text);
        if (request.needLog >= 1)
            hx::Log::Info(std::string(DebugLog::HttpResponse) + "【Response " + api + "】" +
                          DebugLog::End + " " + kJsonStart + text + kJsonEnd);
        // Reached both when the body was empty from the start and when decompression gave nothing.
        if (text.empty()) {
            response = std::make_shared<Response>();
            response->code = HttpRespCode::UnZipFail;
            response->error = "[" + api + "]: error=解压 http text 失败";
        } else {
            response = ResponseParser::ToObjectEx(api, text);
            if (!response) {
                response = std::make_shared<Response>();
                response->code = HttpRespCode::SerializeFailEx;
                response->error = "[" + api + "]";
            }
        }
    }

    int code = response->code;
    std::string codeText = std::to_string(code);
    // Codes set above for local failures and codes parsed from the server's reply meet here. Each
    // case settles two things: whether OnResult runs, and whether the return value ends the
    // exchange or allows a retry.
    switch (code) {
        case HttpRespCode::Succ:
            Callback(request, response);
            return true;
        case HttpRespCode::ServerError:
            hx::Log::Warning(
                Format("服务器错误：code={0} api={1} json={2}", {codeText, api, text}));
            Callback(request, response);
            return true;
        case HttpRespCode::SignError:
            hx::Log::Error(Format("签名错误：code={0} api={1} json={2}", {codeText, api, text}));
            Callback(request, response);
            return true;
        case HttpRespCode::ReLogin:
        case HttpRespCode::Black:
        case HttpRespCode::Frozen:
        case HttpRespCode::CommonErrorCode:
            Callback(request, response);
            return true;
        // Settled without a callback: the requester hears nothing of these codes.
        case HttpRespCode::WithdrawCannotBeCancelled:
        case HttpRespCode::ServerStopped:
        case HttpRespCode::LimitLogin:
        case HttpRespCode::NoAccount:
            return true;
        case HttpRespCode::WillStopServer:
            if (callbackPopupNoticeAPIs.count(api)) Callback(request, response);
            return true;
        case HttpRespCode::SerializeFail:
        case HttpRespCode::UnZipFail:
        case HttpRespCode::NetloomError:
            hx::Log::Warning(response->error);
            if (!(request.CallOnceWhenError && request.repeat > 0)) Callback(request, response);
            return false;
        case HttpRespCode::SerializeFailEx:
            if (!(request.CallOnceWhenError && request.repeat > 0)) Callback(request, response);
            return false;
        default:
            // The reply text is passed as an argument rather than joined to the pattern, since its
            // own braces could be taken for placeholders.
            hx::Log::Info(
                Format("{0} Netloom.HTTPRequest Success! but srever api={1} code={2} message={3} "
                       "error={4}{5}" +
                           std::string(kJsonStart) + "{6}" + kJsonEnd,
                       {DebugLog::HttpError, api, codeText, response->message, response->error,
                        DebugLog::End, text}));
            Callback(request, response);
            return true;
    }
}

}  // namespace hexpop

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"

namespace hx {

class Engine;

// The request states of the transport; a request that got an HTTP answer of any status is
// Finished, everything else says why no answer came.
enum class EHttpState {
    Initial,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};
const char* HttpStateName(EHttpState state);

struct HttpFormField {
    std::string name;
    std::string value;  // text, or the bytes of a file
    bool isFile = false;
};

struct HttpRequestData {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // POST form fields, sent url-encoded, or as multipart when one of them is a file.
    std::vector<HttpFormField> form;
    std::optional<std::string> rawBody;  // POST body sent as is (form is then ignored)
    int timeoutSeconds = 15;
};

struct HttpResponseData {
    EHttpState state = EHttpState::Initial;
    long status = 0;
    std::string statusMessage;
    std::string body;
    // The answer's header lines in order, names as the server wrote them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;  // why the request did not finish; empty when Finished
    // The first header of that name (case-blind), or empty.
    std::string Header(const std::string& name) const;
    bool IsSuccess() const {
        return state == EHttpState::Finished && status >= 200 && status < 300;
    }
};

// HTTP over libcurl's multi interface, pumped once per frame: nothing blocks the frame, and
// completions are delivered on the main thread from OnFrameBegin. Certificates are always
// verified, redirects are not followed, and an address that is not loopback must be https.
class HttpClient : public Subsystem {
public:
    using Callback = std::function<void(const HttpResponseData&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;

    // The engine's client, added as a subsystem on first use.
    static HttpClient& Of(Engine& engine);

    // Starts a request; the callback runs later on the main thread, exactly once (also for a
    // refused address or an abort).
    uint64_t Send(HttpRequestData request, Callback callback);
    void Abort(uint64_t id);
    void AbortAll();
    size_t InFlight() const;

    // Moves transfers on without blocking and delivers what completed.
    void Pump();
    // Test mode: pumps (waiting on the sockets) until nothing is in flight or the wall-clock
    // limit passed. Returns true when idle.
    bool RunUntilIdle(double maxSeconds = 10);
    // Waits on the sockets until every transfer under way has finished (or the wall-clock limit
    // passed), delivering nothing: the next Pump delivers the answers. A headless run calls it
    // between frames, so an answer arrives in the frame after its request however fast the
    // frames run. Returns true when nothing is left running.
    bool AwaitTransfers(double maxSeconds = 60);

    void OnFrameBegin() override { Pump(); }

    // Empty when the address may be used, else the reason it is refused.
    static std::string CheckUrl(const std::string& url);
    static bool IsLoopbackHost(const std::string& host);

    // Largest answer body accepted; a larger one ends the request in Error.
    size_t maxBodyBytes = 16u << 20;

private:
    struct Transfer;
    void Finish(Transfer& t, HttpResponseData response);
    void DeliverFinished();

    void* multi_ = nullptr;
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Callback, HttpResponseData>> ready_;
    bool delivering_ = false;
};

}  // namespace hx

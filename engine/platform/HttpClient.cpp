/*
 * Runs HTTP requests over one libcurl multi handle without blocking the caller. Send checks the
 * address, sets up a Transfer and files it in transfers_; Finish moves its callback and answer to
 * ready_, and DeliverFinished calls the callbacks. Callbacks therefore run from Pump and not
 * inside Send or Abort, and nothing progresses unless Pump, RunUntilIdle or AwaitTransfers is
 * called. An address refused by Send and an aborted request take the same way through ready_ as a
 * finished one. Nothing here locks transfers_ or ready_, so calls must not overlap between
 * threads.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/Engine.h"

namespace hx {

namespace {

// libcurl's global setup must come before other use and may not be safe to run twice at once, so
// call_once covers clients made on different threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Stands in when the status line carries no phrase, as with HTTP/2. Codes not listed give an empty
// phrase.
const char* ReasonPhrase(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Header names are compared without regard to case, as HTTP requires. With repeated headers the
// first one is returned, and an empty result means either a missing header or an empty value.
std::string HttpResponseData::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (auto& [k, v] : headers)
        if (Lower(k) == wanted) return v;
    return "";
}

const char* HttpStateName(EHttpState state) {
    switch (state) {
        case EHttpState::Initial:
            return "Initial";
        case EHttpState::Queued:
            return "Queued";
        case EHttpState::Processing:
            return "Processing";
        case EHttpState::Finished:
            return "Finished";
        case EHttpState::Error:
            return "Error";
        case EHttpState::Aborted:
            return "Aborted";
        case EHttpState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case EHttpState::TimedOut:
            return "TimedOut";
    }
    // Reached only by a value outside the cases above.
    return "Error";
}

// Owns all that one request needs in libcurl. libcurl keeps raw pointers to this object and to its
// body and errorBuffer, so it must stay at one address until its handle has left the multi handle.
struct HttpClient::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string body;  // request body kept alive for the transfer
    std::string received;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> answerHeaders;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    size_t maxBody = 0;
    Callback callback;
    HttpClient* owner = nullptr;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list and the mime
        // parts. The owner must already have taken it out of the multi handle.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
        if (mime) curl_mime_free(mime);
    }

    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * n;
        // Checked before appending, so received stays within maxBody: with a limit of 100 and 90
        // bytes held, a chunk of 20 is refused whole. tooLarge lets Pump give the real reason
        // instead of a plain write error.
        if (t->received.size() + bytes > t->maxBody) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->received.append(data, bytes);
        return bytes;
    }
    static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        // The data is not zero-terminated, so the length must be passed. libcurl hands over one
        // complete line per call, including the status line and the blank line at the end, which
        // has no colon and is ignored.
        std::string line(data, size * n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after "100 Continue"): its headers start afresh.
            t->statusLine = line;
            t->answerHeaders.clear();
        } else if (size_t colon = line.find(':'); colon != std::string::npos) {
            // Drops the space after the colon: "Location: /a" is stored as "Location" and "/a". A
            // header with nothing after the colon gets an empty value.
            size_t start = line.find_first_not_of(" \t", colon + 1);
            t->answerHeaders.emplace_back(line.substr(0, colon),
                                          start == std::string::npos ? "" : line.substr(start));
        }
        // Any other count would make libcurl abort the transfer.
        return size * n;
    }
};

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // libcurl wants this order: take the easy handles out, free them with their Transfers, then
    // free the multi handle. Callbacks still waiting are dropped without being called.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Adds the client on first use, so the users of one engine share it and one Pump moves all their
// requests.
HttpClient& HttpClient::Of(Engine& engine) {
    if (auto* c = engine.GetSubsystem<HttpClient>()) return *c;
    return engine.AddSubsystem<HttpClient>();
}

bool HttpClient::IsLoopbackHost(const std::string& hostIn) {
    std::string host = Lower(hostIn);
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // Dotted quad only: "127.evil.com" is not loopback.
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

// Returns an empty string when the address is allowed, else the reason. libcurl's own parser finds
// the host, so text before an "@" is not mistaken for it.
std::string HttpClient::CheckUrl(const std::string& url) {
    CURLU* u = curl_url();
    std::string reason;
    // With no flags set, libcurl does not guess a missing scheme, so an address without one is
    // refused as malformed.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        reason = "malformed address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? Lower(scheme) : "";
        std::string h = host ? host : "";
        if (s != "http" && s != "https")
            reason = "only http and https addresses are allowed";
        else if (s == "http" && !IsLoopbackHost(h))
            reason = "plain http is allowed for loopback only; use https for host " + h;
        // libcurl allocated both strings, and s and h are copies; curl_free accepts null for a
        // part that was not found.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return reason;
}

// Returns the id that Abort takes. A refused address gets an id too, and its callback runs on a
// later delivery, so the caller handles refusal like any other failure.
uint64_t HttpClient::Send(HttpRequestData request, Callback callback) {
    uint64_t id = nextId_++;
    std::string refused = CheckUrl(request.url);
    if (!refused.empty()) {
        HttpResponseData r;
        r.state = EHttpState::Error;
        // The query may carry signed parameters: name the host part only.
        std::string shown = request.url.substr(0, request.url.find('?'));
        r.error = "address refused (" + shown + "): " + refused;
        ready_.push_back({std::move(callback), std::move(r)});
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->owner = this;
    t->callback = std::move(callback);
    t->maxBody = maxBodyBytes;
    CURL* e = curl_easy_init();
    // Stored at once so that the Transfer's destructor frees it.
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects come back as ordinary 3xx answers. A caller that follows one must Send the new
    // address, which then passes through CheckUrl like the first.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which are unsafe in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Covers the whole transfer, connecting included. Zero would mean no limit to libcurl, so
    // anything below one second becomes 1000 ms.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1, request.timeoutSeconds) * 1000L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // Lets Pump get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // A kept-alive connection that closes without an answer makes libcurl send the request
    // again on its own: one attempt of the caller must be one request on the wire (a silently
    // repeated POST can open a second order), so every transfer gets its own connection.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    for (auto& [k, v] : request.headers)
        t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        bool hasFile = std::any_of(request.form.begin(), request.form.end(),
                                   [](const HttpFormField& f) { return f.isFile; });
        // A raw body takes precedence over the form fields. Without one, a single file field turns
        // the whole form into multipart; otherwise it is URL-encoded.
        if (request.rawBody) {
            t->body = std::move(*request.rawBody);
        } else if (hasFile) {
            t->mime = curl_mime_init(e);
            for (auto& f : request.form) {
                curl_mimepart* part = curl_mime_addpart(t->mime);
                curl_mime_name(part, f.name.c_str());
                // libcurl copies the data here, and the size is given, so a file may hold zero
                // bytes and request may end before the transfer does.
                curl_mime_data(part, f.value.data(), f.value.size());
                if (f.isFile) {
                    curl_mime_filename(part, "file.dat");
                    curl_mime_type(part, "application/octet-stream");
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
        } else {
            for (auto& f : request.form) {
                // Pairs are joined with "&" and both sides escaped, so that data cannot be read as
                // a separator: a = "1 2" and b = "x&y" give "a=1%202&b=x%26y".
                if (!t->body.empty()) t->body += '&';
                char* k = curl_easy_escape(e, f.name.data(), static_cast<int>(f.name.size()));
                char* v = curl_easy_escape(e, f.value.data(), static_cast<int>(f.value.size()));
                t->body += k;
                t->body += '=';
                t->body += v;
                curl_free(k);
                curl_free(v);
            }
        }
        if (!t->mime) {
            // libcurl does not copy this buffer, so t->body must not change until the transfer
            // ends. The explicit size lets a raw body contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t->body.size()));
        }
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl
    // above stay valid.
    transfers_[id] = std::move(t);
    return id;
}

// The order matters: the handle leaves the multi handle and the callback is moved out before erase
// destroys the Transfer. t is dangling once this returns.
void HttpClient::Finish(Transfer& t, HttpResponseData response) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    ready_.push_back({std::move(t.callback), std::move(response)});
    transfers_.erase(t.id);
}

// An id that is unknown or already finished is ignored, so a callback is not queued twice. The
// callback of an aborted request runs on a later delivery, with state Aborted.
void HttpClient::Abort(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    HttpResponseData r;
    r.state = EHttpState::Aborted;
    r.error = "Request aborted";
    Finish(*it->second, std::move(r));
}

// Starts again from begin each time because Abort erases the entry. Answers already in ready_ stay
// there and are still delivered.
void HttpClient::AbortAll() {
    while (!transfers_.empty()) Abort(transfers_.begin()->first);
}

// Counts finished answers not yet handed out, so RunUntilIdle does not stop while callbacks are
// still due.
size_t HttpClient::InFlight() const {
    return transfers_.size() + ready_.size();
}

// Does what network work is possible now, without waiting, then gathers finished transfers and
// calls their callbacks.
void HttpClient::Pump() {
    auto* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        HttpResponseData r;
        // Copied now because msg is no longer valid once Finish removes the handle.
        CURLcode rc = msg->data.result;
        // Any complete answer counts as Finished, a 404 or 500 too; the error states are for
        // requests that got no complete answer.
        if (rc == CURLE_OK) {
            r.state = EHttpState::Finished;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            // "HTTP/1.1 500 Internal Server Error" -> "Internal Server Error"
            const std::string& line = t->statusLine;
            size_t sp1 = line.find(' ');
            size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
            r.statusMessage = sp2 == std::string::npos ? "" : line.substr(sp2 + 1);
            if (r.statusMessage.empty()) r.statusMessage = ReasonPhrase(r.status);
            // Moved out before Finish destroys the Transfer.
            r.body = std::move(t->received);
            r.headers = std::move(t->answerHeaders);
        } else if (rc == CURLE_OPERATION_TIMEDOUT) {
            // curl names the phase: "Connection timed out after ..." before a connection.
            std::string detail = t->errorBuffer;
            // This depends on libcurl's wording: a message that begins differently, or an empty
            // one, counts as TimedOut.
            r.state = detail.rfind("Connection timed out", 0) == 0 ? EHttpState::ConnectionTimedOut
                                                                   : EHttpState::TimedOut;
            r.error = detail.empty() ? curl_easy_strerror(rc) : detail;
        } else {
            r.state = EHttpState::Error;
            // tooLarge comes first, since libcurl itself would only report a failed write.
            r.error = t->tooLarge ? "answer larger than " + std::to_string(t->maxBody) + " bytes"
                      : t->errorBuffer[0] ? std::string(t->errorBuffer)
                                          : std::string(curl_easy_strerror(rc));
        }
        Finish(*t, std::move(r));
    }
    // Called even when no transfer ended, because refused and aborted requests wait in ready_
    // without a libcurl message.
    DeliverFinished();
}

void HttpClient::DeliverFinished() {
    // A callback may call Pump. The nested call still moves the network, but its answers wait in
    // ready_ until a later delivery.
    if (delivering_) return;
    delivering_ = true;
    // Callbacks may send new requests; those are delivered on a later pump.
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& item : batch) {
        Callback& cb = item.first;
        const HttpResponseData& r = item.second;
        if (cb) Engine::Guard("HTTP completion", [&cb, &r] { cb(r); });
    }
    delivering_ = false;
}

// Pumps until nothing is in flight, including requests that callbacks send meanwhile. It pumps at
// least once if there is work, even with maxSeconds 0. On false the remaining requests are not
// aborted and a later Pump goes on with them.
bool HttpClient::RunUntilIdle(double maxSeconds) {
    auto start = std::chrono::steady_clock::now();
    while (InFlight() > 0) {
        Pump();
        if (InFlight() == 0) break;
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > maxSeconds) return false;
        int fds = 0;
        // Sleeps up to 10 ms but wakes early on network activity, so the loop neither spins nor
        // overshoots the limit by much.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 10, &fds);
    }
    return true;
}

// Waits for the network without calling callbacks. Finished transfers stay in transfers_ and their
// messages stay queued in libcurl until the next Pump, so InFlight does not drop here.
bool HttpClient::AwaitTransfers(double maxSeconds) {
    auto* m = static_cast<CURLM*>(multi_);
    auto start = std::chrono::steady_clock::now();
    int running = 0;
    curl_multi_perform(m, &running);
    while (running > 0) {
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > maxSeconds) return false;
        int fds = 0;
        curl_multi_poll(m, nullptr, 0, 10, &fds);
        curl_multi_perform(m, &running);
    }
    return true;
}

}  // namespace hx

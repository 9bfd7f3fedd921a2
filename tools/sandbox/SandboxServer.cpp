#include "tools/sandbox/SandboxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/sandbox/GameServerApi.h"
#include "tools/sandbox/HostedPages.h"
#include "tools/sandbox/PayCenterApi.h"
#include "tools/sandbox/SandboxContext.h"
#include "tools/sandbox/StrictHttpServer.h"

namespace hexpop::sandbox {
namespace {

// Gives -1 for descriptors that are not sockets or not IP sockets, which lets DropConnection probe
// any number without first knowing what it is. Ports come in network byte order, hence ntohs.
int LocalPort(int fd) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    }
    return -1;
}

// Listening and unconnected sockets have no peer, so getpeername fails on them and they are passed
// over.
int PeerPort(int fd) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    }
    return -1;
}

// The HTTP library gives handlers no socket, so a dropped request finds its connection by
// the (local port, peer port) pair and shuts it: the client sees the connection close with
// no answer at all.
void DropConnection(const httplib::Request& req) {
    const long maxFd = sysconf(_SC_OPEN_MAX);
    // Starts at 3 to skip the standard streams.
    for (int fd = 3; fd < maxFd && fd < 65536; ++fd) {
        if (PeerPort(fd) != req.remote_port) continue;
        // Both ports must match. If the client runs in this same process, its own end of the
        // connection is also in the table, but with the two ports swapped, so only the server's
        // end is picked.
        if (LocalPort(fd) != req.local_port) continue;
        // shutdown ends the traffic but leaves the descriptor open. The HTTP library still owns it
        // and closes it later; closing it here could let the number be reused and then closed a
        // second time.
        shutdown(fd, SHUT_RDWR);
        return;
    }
}

// Workers for requests; a slow client holds one for the request deadline at most.
constexpr std::size_t kWorkers = 32;
constexpr std::size_t kMaxBody = 4u << 20;

// rfind with position 0 tests the start only, making this a prefix check: "/admin/stats" matches,
// "/x/admin" does not. A route outside this prefix is subject to counting and faults.
bool IsAdminPath(const std::string& path) {
    return path.rfind("/admin", 0) == 0;
}

void JsonAnswer(httplib::Response& res, const nlohmann::json& doc, int status = 200) {
    res.status = status;
    res.set_content(doc.dump(), "application/json");
}

nlohmann::json OrderJson(const Order& o) {
    return {{"id", o.id},
            {"order_no", o.orderNo},
            {"app_order_id", o.appOrderId},
            {"service", o.service},
            {"user_id", o.userId},
            {"channel", o.channel},
            {"charge_id", o.chargeId},
            {"amount", o.amount},
            {"currency", o.currency},
            {"status", static_cast<int>(o.status)},
            {"state", OrderStateName(o.status)},
            {"coins", o.coins},
            {"coins_reported", o.coinsReported},
            {"created_at", o.createdAt},
            {"pay_at", o.payAt}};
}

}  // namespace

SandboxServer::SandboxServer(SandboxConfig config) {
    ValidateSandboxConfig(config);
    ctx_ = std::make_unique<SandboxContext>(std::move(config));
    server_ = std::make_unique<StrictHttpServer>(
        std::chrono::milliseconds(ctx_->config.requestDeadlineMs), kWorkers);
    gameServer_ = std::make_unique<GameServerApi>(*ctx_);
    payCenter_ = std::make_unique<PayCenterApi>(*ctx_);
    pages_ = std::make_unique<HostedPages>(*ctx_);
    for (const FaultRule& rule : ctx_->config.faults) ctx_->faults.Set(rule);

    server_->set_payload_max_length(kMaxBody);
    InstallErrorAnswers();
    InstallFaults();
    RegisterAdmin();
    RegisterWorldTime();
    // Longer prefixes first: the first matching pattern wins.
    payCenter_->Register(*server_);
    gameServer_->Register(*server_);
    pages_->Register(*server_);
    if (ctx_->config.logRequests) {
        server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Method, path and status only: queries and bodies carry signatures and cards.
            std::fprintf(stderr, "hexpop-sandbox %s %s -> %d\n", req.method.c_str(),
                         req.path.c_str(), res.status);
        });
    }
}

// Stopping here matters twice: destroying a std::thread that is still joinable terminates the
// process, and the handlers use this object until the loop ends.
SandboxServer::~SandboxServer() {
    Stop();
}

int SandboxServer::Start() {
    if (thread_.joinable()) return boundPort_;
    const std::string& host = ctx_->config.bindAddress;
    if (ctx_->config.port == 0) {
        boundPort_ = server_->bind_to_any_port(host);
    } else {
        boundPort_ = server_->bind_to_port(host, ctx_->config.port) ? ctx_->config.port : -1;
    }
    if (boundPort_ <= 0) {
        boundPort_ = 0;
        throw SandboxError("cannot listen on " + host + ":" + std::to_string(ctx_->config.port));
    }
    ctx_->baseUrl = BaseUrl();
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // stop() is a no-op until the listen loop runs: a Stop() right after Start() would
    // otherwise wait on a server that goes on accepting.
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
    return boundPort_;
}

void SandboxServer::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string SandboxServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(boundPort_);
}

FaultTable& SandboxServer::faults() {
    return ctx_->faults;
}
RequestStats& SandboxServer::stats() {
    return ctx_->stats;
}
OrderLedger& SandboxServer::ledger() {
    return ctx_->ledger;
}
WorldClock& SandboxServer::clock() {
    return ctx_->clock;
}

void SandboxServer::Reset(bool clearLedger) {
    ctx_->faults.Clear();
    ctx_->stats.Clear();
    ctx_->clock.Release();
    ctx_->replays.Clear();
    gameServer_->ResetKyc();
    if (clearLedger) ctx_->ledger.Clear();
}

void SandboxServer::InstallErrorAnswers() {
    // A request the library refuses before any handler (a body too large, one it cannot
    // read, an unknown address) still gets an answer that says why, in the path's format.
    server_->set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            std::string why = "HTTP " + std::to_string(res.status);
            if (res.status == 413)
                why = "the request body is too large (form bodies up to 8192 bytes, others up to " +
                      std::to_string(kMaxBody) + ")";
            else if (res.status == 400)
                why = "the request could not be read";
            else if (res.status == 404)
                why = "nothing at " + req.path;
            if (req.path.rfind("/api/v1/", 0) == 0) {
                PayReply reply;
                reply.status = 0;
                reply.errorCode = PayCode::BadParams;
                reply.errorMsg = why;
                res.set_content(PayCenterApi::Render(reply), "application/json");
            } else if (req.path.rfind("/api/", 0) == 0) {
                GameReply reply;
                reply.code = GameCode::CommonErrorCode;
                reply.message = why;
                res.set_content(GameServerApi::Render(reply, ctx_->clock.NowSeconds(), false),
                                "application/json");
            } else {
                res.set_content(why + "\n", "text/plain");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
}

void SandboxServer::InstallFaults() {
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (IsAdminPath(req.path)) return httplib::Server::HandlerResponse::Unhandled;
        ctx_->stats.Count(req.path);
        const auto fault = ctx_->faults.Take(req.path);
        if (!fault) return httplib::Server::HandlerResponse::Unhandled;
        switch (fault->mode) {
            case EFaultMode::None:
                return httplib::Server::HandlerResponse::Unhandled;
            case EFaultMode::Delay:
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->ms));
                return httplib::Server::HandlerResponse::Unhandled;
            case EFaultMode::Drop:
                DropConnection(req);
                res.status = 500;
                return httplib::Server::HandlerResponse::Handled;
            case EFaultMode::Http500:
                res.status = 500;
                res.set_content("sandbox fault: internal server error", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            case EFaultMode::Malformed:
                res.status = 200;
                res.set_content(R"({"code":0,"status":1,"message":"ok","data":{"step":)",
                                "application/json");
                return httplib::Server::HandlerResponse::Handled;
            case EFaultMode::BadSign:
                if (req.path.rfind("/api/v1/", 0) == 0) {
                    PayReply reply;
                    reply.status = 0;
                    reply.errorCode = PayCode::SignError;
                    reply.errorMsg = "signature error";
                    res.set_content(PayCenterApi::Render(reply), "application/json");
                } else if (req.path.rfind("/api/", 0) == 0) {
                    GameReply reply;
                    reply.code = GameCode::SignError;
                    reply.message = "signature error";
                    res.set_content(GameServerApi::Render(reply, ctx_->clock.NowSeconds(), false),
                                    "application/json");
                } else {
                    res.status = 403;
                    res.set_content("sandbox fault: signature refused", "text/plain");
                }
                return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

void SandboxServer::RegisterWorldTime() {
    server_->Get("/api/timezone/Etc/UTC",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     JsonAnswer(res, WorldTimeAnswer(ctx_->clock.NowMicros(), req.remote_addr));
                 });
}

void SandboxServer::RegisterAdmin() {
    server_->Post("/admin/fault", [this](const httplib::Request& req, httplib::Response& res) {
        const auto doc = nlohmann::json::parse(req.body, nullptr, false);
        try {
            if (doc.is_array()) {
                for (const auto& item : doc) ctx_->faults.Set(FaultFromJson(item));
            } else {
                ctx_->faults.Set(FaultFromJson(doc));
            }
        } catch (const SandboxError& e) {
            return JsonAnswer(res, {{"ok", false}, {"error", e.what()}}, 400);
        }
        JsonAnswer(res, {{"ok", true}, {"faults", ctx_->faults.ToJson()}});
    });
    server_->Get("/admin/faults", [this](const httplib::Request&, httplib::Response& res) {
        JsonAnswer(res, ctx_->faults.ToJson());
    });
    server_->Get("/admin/stats", [this](const httplib::Request&, httplib::Response& res) {
        JsonAnswer(res, ctx_->stats.ToJson());
    });
    server_->Post("/admin/reset", [this](const httplib::Request& req, httplib::Response& res) {
        const auto doc = nlohmann::json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
        const bool clearLedger = doc.is_object() && doc.value("ledger", false);
        Reset(clearLedger);
        JsonAnswer(res, {{"ok", true}});
    });
    server_->Get("/admin/orders", [this](const httplib::Request&, httplib::Response& res) {
        auto list = nlohmann::json::array();
        for (const Order& o : ctx_->ledger.All()) list.push_back(OrderJson(o));
        JsonAnswer(res, list);
    });
    server_->Get(R"(/admin/orders/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     const auto order = ctx_->ledger.Find(req.matches[1]);
                     if (!order) return JsonAnswer(res, {{"error", "unknown order"}}, 404);
                     JsonAnswer(res, OrderJson(*order));
                 });
    server_->Post("/admin/clock", [this](const httplib::Request& req, httplib::Response& res) {
        const auto doc = nlohmann::json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
        if (!doc.is_object()) return JsonAnswer(res, {{"error", "expected a JSON object"}}, 400);
        if (doc.contains("unixtime")) {
            // Seconds from 1970 to the year 9999.
            if (!doc["unixtime"].is_number() || !(doc["unixtime"].get<double>() >= 0) ||
                doc["unixtime"].get<double>() > 253402300799.0) {
                return JsonAnswer(
                    res, {{"error", "\"unixtime\" must be a number from 0 to 253402300799"}}, 400);
            }
            ctx_->clock.Fix(static_cast<std::int64_t>(doc["unixtime"].get<double>() * 1e6));
        } else {
            ctx_->clock.Release();
        }
        JsonAnswer(res, {{"ok", true}, {"unixtime", ctx_->clock.NowSeconds()}});
    });
}

// If Start() throws, the unique_ptr destroys the half-started server and the error passes to the
// caller.
std::unique_ptr<SandboxServer> StartSandbox(SandboxConfig config) {
    auto server = std::make_unique<SandboxServer>(std::move(config));
    server->Start();
    return server;
}

}  // namespace hexpop::sandbox

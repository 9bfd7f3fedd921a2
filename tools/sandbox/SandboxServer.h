#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tools/sandbox/FaultTable.h"
#include "tools/sandbox/OrderLedger.h"
#include "tools/sandbox/RequestStats.h"
#include "tools/sandbox/SandboxConfig.h"
#include "tools/sandbox/WorldClock.h"

namespace httplib {
class Server;
}

namespace hexpop::sandbox {

struct SandboxContext;
class GameServerApi;
class PayCenterApi;
class HostedPages;

// One process-local server on 127.0.0.1 that plays every server the money path talks to.
// Start() binds and serves on a background thread; the destructor stops it.
class SandboxServer {
public:
    explicit SandboxServer(SandboxConfig config);  // throws SandboxError on a bad config
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    int Start();  // returns the bound port; throws SandboxError when it cannot bind
    void Stop();

    int port() const { return boundPort_; }
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"

    FaultTable& faults();
    RequestStats& stats();
    OrderLedger& ledger();
    WorldClock& clock();
    // Clears faults, request counts and KYC progress; the orders too when asked.
    void Reset(bool clearLedger);

private:
    void RegisterAdmin();
    void RegisterWorldTime();
    void InstallFaults();
    void InstallErrorAnswers();

    std::unique_ptr<SandboxContext> ctx_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<GameServerApi> gameServer_;
    std::unique_ptr<PayCenterApi> payCenter_;
    std::unique_ptr<HostedPages> pages_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int boundPort_ = 0;
};

// In-process start for tests: validates the config, binds (port 0 = any free port) and
// serves until the returned object is destroyed.
std::unique_ptr<SandboxServer> StartSandbox(SandboxConfig config);

}  // namespace hexpop::sandbox

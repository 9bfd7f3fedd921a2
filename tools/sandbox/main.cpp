// hexpop-sandbox: the game server, the pay center, the world-time service and the hosted
// payment pages on 127.0.0.1, for playing and testing the money path on one machine.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <pthread.h>

#include "tools/sandbox/SandboxServer.h"

namespace {

void PrintUsage() {
    std::fputs(
        "usage: hexpop-sandbox [--config PATH] [--port N] [--db PATH] [--bind ADDR]\n"
        "                      [--fault PATH=MODE[:ARG]]... [--log-requests] [--exit-with-parent]\n"
        "  --config PATH   sandbox config (default config/sandbox.json beside the program,\n"
        "                  else in the installed share/hexpop, else in this folder)\n"
        "  --port N        port on 127.0.0.1; 0 picks a free one (default: from config)\n"
        "  --db PATH       SQLite order ledger; \":memory:\" keeps it in memory\n"
        "  --bind ADDR     only 127.0.0.1 is accepted\n"
        "  --fault PATH=MODE[:ARG]   MODE: delay:MS[:COUNT] | drop[:COUNT] | http500[:COUNT]\n"
        "                  | malformed[:COUNT] | badsign[:COUNT] | none; repeatable\n",
        stderr);
}

// config/sandbox.json beside the program (a build tree links it there), else in the installed
// data folder <prefix>/share/hexpop, else in the working folder.
std::string DefaultConfigPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        for (const fs::path& candidate :
             {folder / "config" / "sandbox.json",
              folder.parent_path() / "share" / "hexpop" / "config" / "sandbox.json"})
            if (fs::exists(candidate, ec)) return candidate.string();
    }
    return "config/sandbox.json";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hexpop::sandbox;
    std::string configPath = DefaultConfigPath();
    std::vector<std::string> faultArgs;
    std::string port;
    std::string db;
    std::string bind;
    bool logRequests = false;
    bool exitWithParent = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hexpop-sandbox: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            out = argv[++i];
        };
        if (arg == "--config") {
            next(configPath);
        } else if (arg == "--port") {
            next(port);
        } else if (arg == "--db") {
            next(db);
        } else if (arg == "--bind") {
            next(bind);
        } else if (arg == "--fault") {
            std::string f;
            next(f);
            faultArgs.push_back(f);
        } else if (arg == "--log-requests") {
            logRequests = true;
        } else if (arg == "--exit-with-parent") {
            exitWithParent = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "hexpop-sandbox: unknown argument %s\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }

    // Stop signals are taken by sigwait below, never by the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A test that dies must not leave its server running (and holding ctest's output open).
    if (exitWithParent) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1) return 1;
    }

    try {
        SandboxConfig config = LoadSandboxConfig(configPath);
        if (!port.empty()) {
            char* end = nullptr;
            const long value = std::strtol(port.c_str(), &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                throw SandboxError("--port: \"" + port + "\" is not a port number");
            }
            config.port = static_cast<int>(value);
        }
        if (!db.empty()) config.db = db;
        if (!bind.empty()) config.bindAddress = bind;
        if (logRequests) config.logRequests = true;
        for (const std::string& f : faultArgs) config.faults.push_back(ParseFaultArgument(f));

        SandboxServer server(std::move(config));
        const int bound = server.Start();
        std::printf("hexpop-sandbox listening on 127.0.0.1:%d\n", bound);
        std::fflush(stdout);

        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexpop-sandbox: %s\n", e.what());
        return 1;
    }
    return 0;
}

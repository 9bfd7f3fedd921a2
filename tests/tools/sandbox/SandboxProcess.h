#pragma once

// Runs the hexpop-sandbox program as a child process for integration tests that want the
// servers outside their own process. Header-only; POSIX.
//
//   hexpop::sandbox::SandboxProcess sandbox(HEXPOP_SANDBOX_BINARY,
//                                           {"--config", HEXPOP_SOURCE_DIR
//                                           "/config/sandbox.json"});
//   std::string base = sandbox.BaseUrl();  // "http://127.0.0.1:PORT"
//
// The destructor sends SIGTERM and waits for the child.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace hexpop::sandbox {

class SandboxProcess {
public:
    // Starts the binary with "--port 0" plus the given arguments and waits (up to the time
    // limit) for its "listening on" line. Throws std::runtime_error when it does not come.
    SandboxProcess(const std::string& binary, std::vector<std::string> args,
                   std::chrono::milliseconds startLimit = std::chrono::seconds(10)) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("sandbox: pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> all{binary, "--port", "0", "--exit-with-parent"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid_ = -1;
            throw std::runtime_error("sandbox: cannot start " + binary);
        }
        out_ = fds[0];
        const std::string line = ReadLine(startLimit);
        const std::string prefix = "hexpop-sandbox listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            Stop();
            throw std::runtime_error("sandbox: unexpected first line \"" + line + "\"");
        }
        port_ = std::stoi(line.substr(prefix.size()));
    }

    ~SandboxProcess() { Stop(); }
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // SIGTERM, then the exit status (as from waitpid); -1 when already stopped.
    int Stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (out_ >= 0) close(out_);
        out_ = -1;
        return status;
    }

private:
    std::string ReadLine(std::chrono::milliseconds limit) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            char c = 0;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return line;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
};

}  // namespace hexpop::sandbox

#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"

namespace hexpop::testing {

// A loopback HTTP server on a free port, serving on its own thread for one test.
class LocalServer {
public:
    LocalServer() {
        // One answer per connection: no keep-alive socket holds up Stop.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
    }
    ~LocalServer() { Stop(); }
    void Start() {
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (thread.joinable()) {
            server.stop();
            thread.join();
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Ticks the engine (1/60 s a frame) until done() or the wall-clock limit.
inline bool PumpUntil(hx::Engine& engine, const std::function<bool()>& done, double seconds = 8) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            return false;
        engine.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Ticks for a number of frames (for "nothing else arrives" checks).
inline void PumpFrames(hx::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace hexpop::testing

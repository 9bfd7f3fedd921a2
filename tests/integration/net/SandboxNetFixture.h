#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "net/NetloomManager.h"
#include "net/WaittingUI.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"
#include "tests/support/InProcessSandbox.h"
#include "tools/sandbox/SandboxServer.h"

namespace hexpop::testing {

using testsupport::WritePaymentConfig;

// The real clients of both servers in one engine, configured from the shipped payment file
// and pointed at an in-process sandbox that runs with the shipped sandbox keys.
class SandboxNet : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        sandboxConfig = testsupport::InProcessSandboxConfig();
        server = sandbox::StartSandbox(sandboxConfig);
        FunctionDefine::SetConfigPath(WritePaymentConfig(server->BaseUrl(), "netint-payment.json"));
        auto* root = hx::GameObject::Create("Netloom");
        define = root->AddComponent<FunctionDefine>();
        ASSERT_TRUE(define->configured());
        manager = root->AddComponent<NetloomManager>();
        payCenter = root->AddComponent<NetloomPayCenterManager>();
        hx::GameObject::Create("WaittingUI")->AddComponent<WaittingUI>();
        engine.Step();  // the managers start and take their base addresses
    }
    void TearDown() override { hx::Log::SetConsole(true); }

    // Ticks the engine (1/60 s a frame) until done() or the wall-clock limit.
    bool Pump(const std::function<bool()>& done, double seconds = 8) {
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
    // Until both managers have nothing in flight or waiting for a retry.
    bool PumpIdle(double seconds = 8) {
        return Pump([&] { return manager->uniqueAPIs.empty() && payCenter->uniqueAPIs.empty(); },
                    seconds);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Presses a hosted page's button as the web view would; the address it leads to.
    std::string Press(const std::string& page, const std::string& button,
                      const std::string& orderNo, const std::string& otp = "") {
        httplib::Client client("127.0.0.1", server->port());
        httplib::Params form{{"order_no", orderNo}};
        if (!otp.empty()) form.emplace("otp", otp);
        auto res = client.Post("/pay/" + page + "/" + button, form);
        if (!res || res->status != 303) return "";
        return res->get_header_value("Location");
    }

    int Hits(const std::string& path) { return server->stats().Get(path); }
    void Fault(const std::string& path, sandbox::EFaultMode mode, int count = 0, int ms = 0) {
        server->faults().Set({path, mode, ms, count});
    }

    hx::Engine engine;
    std::unique_ptr<sandbox::SandboxServer> server;
    sandbox::SandboxConfig sandboxConfig;
    FunctionDefine* define = nullptr;
    NetloomManager* manager = nullptr;
    NetloomPayCenterManager* payCenter = nullptr;
};

}  // namespace hexpop::testing

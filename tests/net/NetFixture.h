/*
 * Gives network tests an engine, the payment singletons and a local HTTP server to talk to. SetUp
 * applies a config that points at that server before it adds the managers. Server handlers can log
 * what arrives through Record, while the test steps the engine with Pump or Frames and then asks
 * Hits how often an exact path was called.
 */
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "net/NetloomManager.h"
#include "net/WaittingUI.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"
#include "tests/net/LocalServer.h"

namespace hexpop::testing {

inline PaymentConfig TestConfig(const std::string& url) {
    PaymentConfig c;
    c.payCenterUrl = url;
    c.payCenterAppKey = "test-app-key";
    c.payCenterAppSecret = "Secret-0123456789abcdef-xyz-0123";  // 32 bytes
    c.isOpenMessageEncrypt = true;
    c.messageEncryptKey = "EncKey-0123456789abcdef";  // 24 bytes
    // Brings the key to 16 bytes, a length AES accepts, whatever the literal above holds.
    c.messageEncryptKey.resize(16);
    c.authKey = "Auth-Key-Of-The-Test";
    c.buildCode = "b42";
    return c;
}

// An engine with the layer's persistent singletons, pointed at a local server.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        auto* root = hx::GameObject::Create("Netloom");
        config = root->AddComponent<FunctionDefine>();
        config->Apply(TestConfig(server.Url()));
        manager = root->AddComponent<NetloomManager>();
        payCenter = root->AddComponent<NetloomPayCenterManager>();
        waitting = hx::GameObject::Create("WaittingUI")->AddComponent<WaittingUI>();
    }
    void TearDown() override {
        // The lock and the vectors are declared after the server, so they are destroyed before it;
        // stopping it here keeps a late handler from touching them.
        server.Stop();
        hx::Log::SetConsole(true);
    }
    void Record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex);
        // Both vectors grow under one lock, so hits[i] and requests[i] describe the same request.
        hits.push_back(req.path);
        requests.push_back(req);
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(std::count(hits.begin(), hits.end(), path));
    }
    bool Pump(const std::function<bool()>& done, double seconds = 8) {
        return PumpUntil(engine, done, seconds);
    }
    void Frames(int n) { PumpFrames(engine, n); }

    hx::Engine engine;
    LocalServer server;
    FunctionDefine* config = nullptr;
    NetloomManager* manager = nullptr;
    NetloomPayCenterManager* payCenter = nullptr;
    WaittingUI* waitting = nullptr;
    std::mutex mutex;
    std::vector<std::string> hits;
    std::vector<httplib::Request> requests;
};

}  // namespace hexpop::testing

/*
 * Runs the game headless inside the test process against a sandbox payment server in the same
 * process, so that deposit tests can drive a purchase and look at both of its ends. SetUp starts
 * the server and the log listener but not the game; a test calls StartGame itself, which builds
 * the engine, writes a payment config with the server's address and hooks two counters onto the
 * charge callbacks. After that, frames pass only while Pump or Frames ticks the engine. StopGame
 * leaves the server running, so its ledger, hit counts and faults carry over a restart.
 */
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

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/system/GameManager.h"
#include "payment/Commodity.h"
#include "payment/FunctionDefine.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/WaittingView.h"
#include "payment/webpane/WebpaneCanvas.h"
#include "tests/integration/net/SandboxNetFixture.h"
#include "tools/sandbox/SandboxServer.h"

namespace hexpop::testing {

// A package of the sandbox's catalogue, as the server lists it.
inline Commodity SandboxPackage(int id) {
    // The id is used unchecked as a one-based index, so it must be 1 to 3: SandboxPackage(2) costs
    // 4.99, brings 550 coins and gets the product "coins_550".
    static const std::pair<double, int> kPackages[] = {{0.99, 100}, {4.99, 550}, {9.99, 1200}};
    Commodity c;
    c.id = id;
    c.type = 1;
    c.amount = kPackages[id - 1].first;
    c.extra_items = std::map<std::string, double>{{"1", kPackages[id - 1].second}, {"2", 0}};
    c.posision = id;
    c.productID = "coins_" + std::to_string(kPackages[id - 1].second);
    return c;
}

// The game as it starts (persistent objects, headless backends, preferences in memory
// unless a store is given), its payment layer pointed at an in-process sandbox.
class DepositFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        sandboxConfig = testsupport::InProcessSandboxConfig();
        server = sandbox::StartSandbox(sandboxConfig);
        // The callback captures this, so it must be removed before the fixture goes away. An error
        // entry lands in both vectors.
        logListener = hx::Log::AddListener([this](const hx::LogEntry& entry) {
            logs.push_back(entry.text);
            if (entry.level == hx::ELogLevel::Error) errors.push_back(entry.text);
        });
    }
    void TearDown() override {
        // The engine goes first, while the listener is still registered, so whatever is logged
        // during its destruction is still collected.
        engine.reset();
        hx::Log::RemoveListener(logListener);
        hx::Log::SetConsole(true);
    }

    // Starts the game; call once per engine (a restart is StopGame then StartGame).
    void StartGame(const nlohmann::json& configChanges = nlohmann::json::object(),
                   std::unique_ptr<hx::Prefs> prefs = nullptr) {
        app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        engine = app::CreateEngine(options);
        // The store has to replace the in-memory preferences before the persistent objects are
        // created, so that they start from what it holds.
        if (prefs) engine->SetPrefs(std::move(prefs));
        // The path is set before the game is registered and its objects exist; the config carries
        // the running server's address plus the changes the test asked for.
        FunctionDefine::SetConfigPath(
            WritePaymentConfig(server->BaseUrl(), "deposit-payment.json", configChanges));
        app::StartBackends(*engine, options, nullptr);
        app::RegisterGame(*engine);
        app::CreatePersistentObjects();
        engine->Step(2);
        ASSERT_TRUE(FunctionDefine::Instance()->configured());
        // The counters cover one start only. The listeners are added after the first steps, so a
        // callback raised during those steps is not counted.
        successes = failures = 0;
        successListener = FunctionDefine::Instance()->chargeSuccessCallBackParams1.Add(
            [this](const Commodity&) { ++successes; });
        failureListener = FunctionDefine::Instance()->chargeFailCallBackParams1.Add(
            [this](const Commodity&) { ++failures; });
    }
    // The test no longer listens to the charge callbacks (only the game does).
    void StopCounting() {
        // Uses the ids from the latest StartGame, so the game must be running.
        FunctionDefine::Instance()->chargeSuccessCallBackParams1.Remove(successListener);
        FunctionDefine::Instance()->chargeFailCallBackParams1.Remove(failureListener);
    }
    void StopGame() { engine.reset(); }

    // The condition is tested before the first tick, so one that already holds costs no frame. The
    // limit is in real seconds, while each tick advances the game by 1/60 s and sleeps only about
    // 1 ms, so game time can run many times faster than the limit suggests. Returns false on
    // timeout.
    bool Pump(const std::function<bool()>& done, double seconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                seconds)
                return false;
            engine->Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames(120) gives the game two seconds of its own time, enough for an unwanted second
    // request or callback to show up before a test counts them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // These accessors look the object up on every call and dereference it unchecked, so they need
    // a running game, and a reference must not be kept across StopGame.
    DepositInfoUI& Window() { return *DepositInfoUI::Instance(); }
    CreditCardUI& Form() { return *CreditCardUI::Instance(); }
    WebpaneCanvas& Pane() { return *WebpaneCanvas::Instance(); }
    ChargeOrders& Orders() { return *ChargeOrders::Instance(); }
    int Coins() { return GameManager::instance()->coins->Resource; }
    bool Waiting() {
        auto* overlay = hx::FindObjectOfType<WaittingView>();
        return overlay && overlay->visible();
    }
    // Null when the pane holds no view, which tests also use to see that the view was torn down.
    hx::HeadlessWebView* View() { return dynamic_cast<hx::HeadlessWebView*>(Pane().view()); }

    // Until the payment page has loaded in the web view.
    bool PageShown() {
        // The view is fetched anew on each check because it may not exist yet. Status 200 and a
        // title are both required, so an error page or a blank one does not count as shown.
        return Pump([this] {
            auto* v = View();
            return v && !v->loading() && v->status() == 200 && !v->page().title.empty();
        });
    }
    // Until every request of both managers and every purchase window is done.
    bool Settled(double seconds = 10) {
        // An order still open at the server keeps Unsettled() filled, so this then runs into its
        // time limit and returns false.
        return Pump(
            [this] { return !Pane().gameObject().activeSelf() && Orders().Unsettled().empty(); },
            seconds);
    }

    // Types into a card form field as the keyboard does.
    static void Type(NoticeInputField* field, const std::string& text) {
        // A failed assertion leaves only this helper; the caller goes on with the next field.
        ASSERT_NE(field, nullptr);
        field->inputField->Type(text);
    }
    void FillCard(const std::string& number, const std::string& date = "0329",
                  const std::string& cvc = "123") {
        Type(Form().if_cardnumber.get(), number);
        Type(Form().if_carddate.get(), date);
        Type(Form().if_cardcvc.get(), cvc);
        Type(Form().if_firstname.get(), "Ada");
        Type(Form().if_lastname.get(), "Lovelace");
        Type(Form().if_email.get(), "ada@example.com");
        Frames(1);
    }
    // A hosted page's button pressed outside the game (the system browser); the address it
    // leads to.
    std::string PressOutside(const std::string& page, const std::string& button,
                             const std::string& orderNo, const std::string& otp = "") {
        // The client does not follow redirects by default, so the 303 itself arrives here and its
        // Location can be read. Any other outcome, including no connection, gives an empty string.
        httplib::Client client("127.0.0.1", server->port());
        httplib::Params form{{"order_no", orderNo}};
        if (!otp.empty()) form.emplace("otp", otp);
        auto res = client.Post("/pay/" + page + "/" + button, form);
        return res && res->status == 303 ? res->get_header_value("Location") : "";
    }

    int Hits(const std::string& path) { return server->stats().Get(path); }
    void Fault(const std::string& path, sandbox::EFaultMode mode, int count = 0, int ms = 0) {
        // The initializer takes ms before count, the reverse of the parameters above. With the
        // default count of 0 the fault lasts: the tests see five attempts in a row fail on it.
        server->faults().Set({path, mode, ms, count});
    }
    std::vector<sandbox::Order> Ledger() { return server->ledger().All(); }
    bool Logged(const std::string& text) const {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the engine, so if members are destroyed with both still set, the engine goes
    // first and the server outlives it.
    std::unique_ptr<sandbox::SandboxServer> server;
    sandbox::SandboxConfig sandboxConfig;
    std::unique_ptr<hx::Engine> engine;
    int successes = 0;
    int failures = 0;
    int successListener = 0;
    int failureListener = 0;
    int logListener = 0;
    // Filled over the whole test, restarts included, so Logged also finds a line from an earlier
    // start.
    std::vector<std::string> logs;
    std::vector<std::string> errors;
};

}  // namespace hexpop::testing

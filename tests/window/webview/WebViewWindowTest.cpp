#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/GtkWebView.h"
#include "engine/render/Presentation.h"
#include "game/system/GameManager.h"
#include "payment/FunctionDefine.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/webpane/WebpaneCanvas.h"
#include "tests/window/PrivateDisplay.h"
#include "tools/sandbox/SandboxServer.h"

namespace {

bool Pump(hx::Engine& engine, const std::function<bool()>& done, double seconds = 30) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            return false;
        engine.Tick(1.0f / 60);
    }
    return true;
}

TEST(WebViewWindow, APayPalPurchasePaidInTheEmbeddedWebViewCreditsTheCoins) {
    if (!hx::WebView::HasEmbeddedBackend()) GTEST_SKIP() << "built without the embedded web view";
    hexpop::testing::PrivateDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hx::Log::SetConsole(false);

    auto sandboxConfig =
        hexpop::sandbox::LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    sandboxConfig.db = ":memory:";
    sandboxConfig.port = 0;
    auto sandbox = hexpop::sandbox::StartSandbox(sandboxConfig);
    std::ifstream in(HEXPOP_SOURCE_DIR "/config/payment.json");
    nlohmann::json payment = nlohmann::json::parse(in);
    payment["payCenterUrl"] = sandbox->BaseUrl();
    const std::string configPath = ::testing::TempDir() + "window-payment.json";
    std::ofstream(configPath) << payment.dump();

    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    options.headless = false;
    auto engine = hexpop::app::CreateEngine(options);
    hexpop::FunctionDefine::SetConfigPath(configPath);
    std::string backend;
    ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, &backend));
    ASSERT_EQ(backend, "window");
    hexpop::app::RegisterGame(*engine);
    hexpop::app::CreatePersistentObjects();
    hexpop::app::StartAtTitle(*engine);
    for (int i = 0; i < 10; ++i) engine->Tick(1.0f / 60);
    auto* game = hexpop::GameManager::instance();
    const int before = game->coins->Resource;

    hexpop::Commodity package;
    package.id = 2;
    package.amount = 4.99;
    package.productID = "coins_550";
    package.extra_items = std::map<std::string, double>{{"1", 550}};
    auto* window = hexpop::DepositInfoUI::Instance();
    window->Show(package);
    window->OnCharge("paypal");
    auto* pane = hexpop::WebpaneCanvas::Instance();
    ASSERT_TRUE(Pump(*engine, [&] { return pane->view() && !pane->currPageFinishedUrl.empty(); }));
    auto* view = dynamic_cast<hx::GtkWebView*>(pane->view());
    ASSERT_NE(view, nullptr) << "the embedded view, in a window of its own";
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(Pump(*engine, [&] { return !view->title().empty(); }));
    EXPECT_EQ(view->title(), "PayPal Sandbox");
    const std::string shots = ::testing::TempDir();
    int saved = -1;
    view->SaveSnapshot(shots + "window_paypal_page.png", [&](bool ok) { saved = ok; });
    ASSERT_TRUE(Pump(*engine, [&] { return saved >= 0; }));
    EXPECT_TRUE(hx::RenderScreenshot(*engine, shots + "window_game_paying.png"));

    // The player's tap on Pay, as the page receives it.
    bool clicked = false;
    view->EvaluateJavaScript("document.getElementById('pay').click();",
                             [&](const hx::WebViewPayload&) { clicked = true; });
    ASSERT_TRUE(Pump(*engine, [&] { return game->coins->Resource == before + 550; }));
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_EQ(pane->view(), nullptr) << "the web view is torn down on the desktop too";
    EXPECT_EQ(sandbox->ledger().All().at(0).status, hexpop::sandbox::EOrderState::PaySuccess);
    engine.reset();
}

}  // namespace

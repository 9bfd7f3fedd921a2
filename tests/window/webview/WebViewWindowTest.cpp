/*
 * Drives whole purchases through a real game window on a virtual X display, with the payment pages
 * coming from a sandbox server that the test starts and shown in the embedded GTK web view. Both
 * tests set up in the same order: skip without a web view or display, set the environment, start
 * the sandbox, write a config with its address, build the engine, start the backends, register the
 * game and go to the title. After that the game moves on only when the test ticks the engine, so
 * steps that take an unknown time are waited for through Pump. The page is answered by a script
 * that clicks its button, and the outcome is read from the coin balance, the charge callbacks and
 * the state of the windows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GtkWebView.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameClock.h"
#include "game/system/GameManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/CustomButton.h"
#include "game/ui/ItemPurchase.h"
#include "game/ui/MapHud.h"
#include "payment/FunctionDefine.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/webpane/WebpaneCanvas.h"
#include "tests/support/InProcessSandbox.h"
#include "tests/window/PrivateDisplay.h"
#include "tools/sandbox/SandboxServer.h"

namespace {

// Looked up afresh at each call, because the shop opens and closes between cases and a kept
// pointer would go stale. Callers read null as "no shop is open".
hexpop::CoinsShop* Shop() {
    return hexpop::MenuManager::instance()->GetPopupOpened<hexpop::CoinsShop>().As();
}

// Frames until done() holds. Every wait has a deadline, so a page that never comes fails the
// test naming what it waited for instead of holding up the run.
::testing::AssertionResult Pump(hx::Engine& engine, const std::function<bool()>& done,
                                const std::string& what, double seconds = 60) {
    // Real time, not a count of ticks: a page loads in real time, while a tick moves the game on
    // by a fixed 1/60 s however long it takes. The steady clock is not moved by changes to the
    // system time.
    const auto start = std::chrono::steady_clock::now();
    // The condition is tested before the deadline, so one that holds already costs no frame, and
    // one that came true in the last tick still passes. It runs once a frame until it holds, and
    // some callers act inside it, by tapping or running a script.
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            return ::testing::AssertionFailure()
                   << "waited " << seconds << " s for " << what << " in vain";
        // The deadline is looked at between ticks, so it cannot cut short a tick that blocks.
        engine.Tick(1.0f / 60);
    }
    return ::testing::AssertionSuccess();
}

TEST(WebViewWindow, APayPalPurchasePaidInTheEmbeddedWebViewCreditsTheCoins) {
    if (!hx::WebView::HasEmbeddedBackend()) GTEST_SKIP() << "built without the embedded web view";
    const auto& display = hexpop::testing::SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    // Both variables must be set before StartBackends opens the window, as SDL and GTK read them
    // when they start up. The last argument overwrites existing values, which keeps the window off
    // the desktop of whoever runs the test.
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hx::Log::SetConsole(false);

    // Started before the config is written, because the config needs the address the server came
    // up on. The sandbox stays in scope for the whole test, as its ledger is read at the end.
    auto sandbox = hexpop::sandbox::StartSandbox(hexpop::testsupport::InProcessSandboxConfig());
    const std::string configPath =
        hexpop::testsupport::WritePaymentConfig(sandbox->BaseUrl(), "window-payment.json");

    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    options.headless = false;
    auto engine = hexpop::app::CreateEngine(options);
    hexpop::FunctionDefine::SetConfigPath(configPath);
    std::string backend;
    ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, &backend));
    // Makes sure the game really runs in a window; the web view checks below are about that setup.
    ASSERT_EQ(backend, "window");
    hexpop::app::RegisterGame(*engine);
    hexpop::app::CreatePersistentObjects();
    hexpop::app::StartAtTitle(*engine);
    for (int i = 0; i < 10; ++i) engine->Tick(1.0f / 60);
    auto* game = hexpop::GameManager::instance();
    // The balance is compared with this starting value, so the test does not depend on how many
    // coins a new player gets.
    const int before = game->coins->Resource;

    // Built by hand to go straight to the deposit window without the map. Its 550 is the same
    // number that the wait after paying adds to the starting balance.
    hexpop::Commodity package;
    package.id = 2;
    package.amount = 4.99;
    package.productID = "coins_550";
    package.extra_items = std::map<std::string, double>{{"1", 550}};
    auto* window = hexpop::DepositInfoUI::Instance();
    window->Show(package);
    window->OnCharge("paypal");
    auto* pane = hexpop::WebpaneCanvas::Instance();
    // The pane can hold a view whose page is still loading, so both the view and a finished
    // address are required. The lambda asks the pane again each frame, so it sees a view created
    // later.
    ASSERT_TRUE(Pump(
        *engine, [&] { return pane->view() && !pane->currPageFinishedUrl.empty(); },
        "the PayPal page to finish loading"));
    // The cast gives null for another kind of view, and the title and snapshot checks below need
    // this one.
    auto* view = dynamic_cast<hx::GtkWebView*>(pane->view());
    ASSERT_NE(view, nullptr) << "the embedded view, in a window of its own";
    EXPECT_TRUE(view->visible());
    // The title is waited for separately, since it need not be there yet when the page counts as
    // finished.
    EXPECT_TRUE(Pump(
        *engine, [&] { return !view->title().empty(); }, "the page's title"));
    EXPECT_EQ(view->title(), "PayPal Sandbox");
    const std::string shots = ::testing::TempDir();
    // Holds three states: -1 while no answer has come, 0 for a failed save and 1 for a good one.
    // The wait below ends on either answer.
    int saved = -1;
    view->SaveSnapshot(shots + "window_paypal_page.png", [&](bool ok) { saved = ok; });
    ASSERT_TRUE(Pump(
        *engine, [&] { return saved >= 0; }, "the page's picture"));
    EXPECT_TRUE(hx::RenderScreenshot(*engine, shots + "window_game_paying.png"));

    // The player's tap on Pay, as the page receives it.
    bool clicked = false;
    // The script's result arrives through a callback in a later tick, so clicked must outlive the
    // wait for the coins.
    view->EvaluateJavaScript("document.getElementById('pay').click();",
                             [&](const hx::WebViewPayload&) { clicked = true; });
    ASSERT_TRUE(Pump(
        *engine, [&] { return game->coins->Resource == before + 550; }, "the coins after paying"));
    EXPECT_TRUE(clicked);
    // Paying must also close the deposit window and release the web view. From here on the view
    // pointer taken above must not be used.
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_EQ(pane->view(), nullptr) << "the web view is torn down on the desktop too";
    EXPECT_EQ(sandbox->ledger().All().at(0).status, hexpop::sandbox::EOrderState::PaySuccess);
    // The engine goes while the locals that the callbacks hold by reference still exist. Left to
    // the end of the scope, it would outlive saved and clicked, which are declared after it.
    engine.reset();
}

// Every way a player pays, from the map's Buy coins entry (or its coin shop) on, in the game's
// window with the embedded view: the page is paid (or cancelled) as the player would, by a tap
// that the page receives; a shop paid for flies the coins in and closes. Pictures of each step
// go to HEXPOP_WINDOW_SHOTS when it is set.
TEST(WebViewWindow, EveryPurchasePathFromTheMapEndsAsThePageWasAnswered) {
    if (!hx::WebView::HasEmbeddedBackend()) GTEST_SKIP() << "built without the embedded web view";
    const auto& display = hexpop::testing::SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hx::Log::SetConsole(false);
    const char* shotsDir = std::getenv("HEXPOP_WINDOW_SHOTS");
    // The slash is added to the variable's value alone; TempDir() serves as a prefix as it stands.
    const std::string shots = shotsDir ? std::string(shotsDir) + "/" : ::testing::TempDir();

    // Kept in a variable because the 3-D Secure case compares the page's field with the code in
    // this config.
    const auto sandboxConfig = hexpop::testsupport::InProcessSandboxConfig();
    auto sandbox = hexpop::sandbox::StartSandbox(sandboxConfig);
    const std::string configPath =
        hexpop::testsupport::WritePaymentConfig(sandbox->BaseUrl(), "window-paths-payment.json");

    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    options.headless = false;
    auto engine = hexpop::app::CreateEngine(options);
    hexpop::FunctionDefine::SetConfigPath(configPath);
    ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, nullptr));
    hexpop::app::RegisterGame(*engine);
    hexpop::app::CreatePersistentObjects();
    // A player who had today's bonus: the map opens without its window.
    engine->prefs().SetString(hexpop::StoredKeys::DailyBonusDay,
                              hexpop::GameClock::Format(hexpop::GameClock::Today()));
    hexpop::app::StartAtTitle(*engine);
    // For steps with no condition to wait on, such as an animation settling: 60 frames are one
    // second of game time. Where there is something to test, Pump is used instead.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60);
    };
    // A tap once nothing covers the node (a popup's shade may still be leaving).
    const auto tap = [&](const std::string& path) {
        // Keeps the message of the latest attempt. The failure text is put together after Pump
        // returns, so it gives the last reason the tap did not get through.
        std::string why;
        EXPECT_TRUE(Pump(
            *engine,
            [&] {
                // The tap itself is the condition: it is tried once a frame until it both finds
                // the node and reaches it, for up to 15 seconds.
                auto probe = hx::EventSystem::current()->Tap(path);
                why = probe.message;
                return probe.found && probe.reachesNode;
            },
            "a tap on " + path + " to reach it", 15))
            << path << ": " << why;
        // Gives the game two frames to act on the tap before the caller looks at the result.
        frames(2);
    };
    const auto shot = [&](const std::string& name) {
        EXPECT_TRUE(hx::RenderScreenshot(*engine, shots + name + ".png")) << name;
    };
    frames(30);
    tap("TitleCanvas/PlayButton");
    ASSERT_TRUE(Pump(
        *engine, [&] { return engine->scenes().GetActiveScene().name == "map"; }, "the map"));
    frames(40);
    shot("map");

    auto* game = hexpop::GameManager::instance();
    auto* define = hexpop::FunctionDefine::Instance();
    auto* window = hexpop::DepositInfoUI::Instance();
    auto* form = hexpop::CreditCardUI::Instance();
    auto* pane = hexpop::WebpaneCanvas::Instance();
    // The listeners below are added once and count for the whole run, so each case sets the
    // counters back to zero instead of adding listeners again.
    int successes = 0;
    int failures = 0;
    define->chargeSuccessCallBackParams1.Add([&](const hexpop::Commodity&) { ++successes; });
    define->chargeFailCallBackParams1.Add([&](const hexpop::Commodity&) { ++failures; });

    // None stands for a charge that ends without a page to answer; the page steps are then
    // skipped.
    enum class EPage { Paypal, ThreeDSecure, None };
    // One purchase and its expected end. For example, card_3ds turns the pay center on, types its
    // card number into the form, expects a page titled "3-D Secure", clicks the element with id
    // "pay", and must end with one success and 550 more coins.
    struct Case {
        const char* name;
        bool payCenter;
        const char* card;  // empty: PayPal
        EPage page;
        const char* button;  // pressed on the page
        bool paid;
        bool fromShop = false;  // the coin shop's 550 tile, else the package list's second
    } cases[] = {
        {"paypal_game_server", false, "", EPage::Paypal, "pay", true},
        {"paypal_pay_center", true, "", EPage::Paypal, "pay", true},
        {"card_3ds", true, "4242424242424242", EPage::ThreeDSecure, "pay", true},
        {"card_complete", true, "5555555555554444", EPage::None, "", true},
        {"paypal_cancel", false, "", EPage::Paypal, "cancel", false},
        {"shop_paypal_game_server", false, "", EPage::Paypal, "pay", true, true},
        {"shop_card_complete", true, "5555555555554444", EPage::None, "", true, true},
    };
    // Returns nothing, as the ASSERT macros need a void function. The tile's path is asked from
    // the live shop, so it does not have to be spelled out here.
    const auto openShop = [&] {
        auto* hud = hx::FindObjectOfType<hexpop::MapHud>();
        ASSERT_NE(hud, nullptr);
        tap(hx::EventSystem::PathOf(hud->buyCoinsButton->gameObject()));
        ASSERT_TRUE(Pump(
            *engine, [] { return Shop() != nullptr; }, "the coin shop"));
        // One second for the shop to settle after it opens, before its tile is tapped.
        frames(60);
        tap(hx::EventSystem::PathOf(Shop()->packs[1]->BuyItemButton->gameObject()));
    };
    // The cases share one engine and one player, so each has to leave the map uncovered for the
    // next. That is why the balance is read anew here and the windows are closed at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        define->isPayCenter = c.payCenter;
        successes = failures = 0;
        const int before = game->coins->Resource;
        if (c.fromShop) {
            openShop();
            shot(std::string(c.name) + "_window");
        } else {
            tap("MapHud/BuyCoinsEntry");
            auto* packages = hexpop::CoinPackagesUI::Instance();
            // The list window can open before its packages are there, so the tap on the second one
            // waits until three are listed.
            ASSERT_TRUE(Pump(
                *engine, [&] { return packages->packages().size() == 3; }, "the package list"));
            frames(5);
            tap("CoinPackagesUI/No_Main/List/Package_2");
        }
        ASSERT_TRUE(window->gameObject().activeSelf());
        // An empty card number chooses PayPal; otherwise the card form is filled in and confirmed.
        const bool card = std::string(c.card).size() > 0;
        if (!card) {
            tap("DepositInfoUI/No_Main/Info/Channels/paypal");
        } else {
            tap("DepositInfoUI/No_Main/Info/Channels/credit_card");
            ASSERT_TRUE(form->gameObject().activeSelf());
            form->if_cardnumber->inputField->Type(c.card);
            form->if_carddate->inputField->Type("0339");
            form->if_cardcvc->inputField->Type("123");
            form->if_firstname->inputField->Type("Ada");
            form->if_lastname->inputField->Type("Lovelace");
            form->if_email->inputField->Type("ada@example.com");
            frames(2);
            shot(std::string(c.name) + "_form");
            tap("CreditCardUI/No_Main/OnConfirm");
        }
        if (c.page != EPage::None) {
            // The title is part of the condition, so the comparison below does not read it too
            // early.
            ASSERT_TRUE(Pump(
                *engine,
                [&] {
                    auto* v = dynamic_cast<hx::GtkWebView*>(pane->view());
                    return v && !pane->currPageFinishedUrl.empty() && !v->title().empty();
                },
                "the payment page in the embedded view"));
            auto* view = dynamic_cast<hx::GtkWebView*>(pane->view());
            EXPECT_EQ(view->title(), c.page == EPage::Paypal ? "PayPal Sandbox" : "3-D Secure");
            if (c.page == EPage::ThreeDSecure) {
                // The pay center's helper, added as the page finished, fills in the code.
                std::string code;
                ASSERT_TRUE(Pump(
                    *engine,
                    [&] {
                        // The script answers later, so one check asks, ticks ten frames to let the
                        // answer arrive in code, and then reads it. If the field is still empty,
                        // the next check asks again.
                        view->EvaluateJavaScript(
                            "document.getElementById('otp').value;",
                            [&](const hx::WebViewPayload& p) { code = p.data; });
                        frames(10);
                        // A search rather than an equality test, so the returned data may carry
                        // other text around the code.
                        return code.find(sandboxConfig.threeDSecureCode) != std::string::npos;
                    },
                    "the helper script to fill in the one-time code"));
            }
            int saved = -1;
            view->SaveSnapshot(shots + c.name + "_page.png", [&](bool ok) { saved = ok; });
            ASSERT_TRUE(Pump(
                *engine, [&] { return saved >= 0; }, "the page's picture"));
            shot(std::string(c.name) + "_game_paying");
            // For paypal_cancel this runs document.getElementById('cancel').click(); its own
            // result is ignored, because the charge callbacks tell how the purchase ended.
            view->EvaluateJavaScript(
                "document.getElementById('" + std::string(c.button) + "').click();",
                [](const hx::WebViewPayload&) {});
        }
        // Either callback ends the wait, so a wrong outcome shows up in the counts below rather
        // than as a timeout.
        ASSERT_TRUE(Pump(
            *engine, [&] { return successes + failures > 0; },
            "the charge's success or failure callback"));
        // Another second of game time, so that a second callback arriving late is counted too and
        // breaks the exact counts below.
        frames(60);
        EXPECT_EQ(successes, c.paid ? 1 : 0);
        EXPECT_EQ(failures, c.paid ? 0 : 1);
        EXPECT_EQ(game->coins->Resource, before + (c.paid ? 550 : 0));
        EXPECT_EQ(pane->view(), nullptr) << "the web view is torn down on the desktop too";
        if (c.fromShop) {
            EXPECT_TRUE(Pump(
                *engine, [] { return Shop() == nullptr; }, "the shop to fly the coins in and close",
                10));
            // The closed shop waits out its destroy delay before it leaves the tree; until
            // then a path names it rather than the next shop.
            EXPECT_TRUE(Pump(
                *engine, [] { return hx::GameObject::Find("PopupCanvas/CoinsShop") == nullptr; },
                "the closed shop to leave the screen", 10));
        }
        shot(std::string(c.name) + "_after");
        // Back to the map for the next purchase.
        if (form->gameObject().activeSelf()) tap("CreditCardUI/No_Main/_OnClose_");
        if (window->gameObject().activeSelf()) tap("DepositInfoUI/No_Main/OnClose");
        EXPECT_FALSE(window->gameObject().activeSelf());
        EXPECT_FALSE(form->gameObject().activeSelf());
    }
    // Destroys the engine while the counters and other locals captured by its listeners are still
    // alive.
    engine.reset();
}

}  // namespace

/*
 * Plays the deposit flow by taps on named UI nodes and compares rendered frames with golden
 * pictures. GoToMap needs the engine that StartGame sets up, so StartGame comes first in each
 * test. The first test reaches the deposit window through the map's own entry, while the other two
 * open it directly with Window().Show. State is checked before each picture, so a wrong window
 * shows up as a failed condition as well as a differing image.
 */
#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/system/GameClock.h"
#include "game/system/StoredKeys.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "tests/integration/deposit/DepositFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using hexpop::testing::SandboxPackage;

const std::string kGoldenDir =
    std::string(HEXPOP_SOURCE_DIR) + "/tests/integration/deposit/golden/";

// The payment windows as a player sees them, from the map's Buy coins entry on.
class Look : public hexpop::testing::DepositFixture {
protected:
    // Two frames run first so that the last change is drawn. The frame goes through a PNG file
    // that each call overwrites. ASSERT needs a void function, so a failed step here is recorded
    // with EXPECT and the image is returned as it stands.
    hx::Image Render() {
        Frames(2);
        const std::string path = ::testing::TempDir() + "deposit_frame.png";
        hx::Image img;
        EXPECT_TRUE(hx::RenderScreenshot(*engine, path));
        EXPECT_TRUE(hx::LoadPng(path, img));
        return img;
    }
    void ExpectGolden(const std::string& name) {
        hexpop::testsupport::ExpectMatchesGolden(Render(), kGoldenDir, name,
                                                 {.channel = 6, .pixelsPerMiss = 400});
    }
    // A failed ASSERT leaves only this method: the calling test is marked failed but runs on. The
    // two checks tell a path that names no node from a node the tap does not reach.
    void Tap(const std::string& path) {
        auto probe = hx::EventSystem::current()->Tap(path);
        ASSERT_TRUE(probe.found) << path;
        ASSERT_TRUE(probe.reachesNode) << path << ": " << probe.message;
        Frames(2);
    }
    void GoToMap() {
        // A player who had today's bonus: the map opens without its window.
        engine->prefs().SetString(hexpop::StoredKeys::DailyBonusDay,
                                  hexpop::GameClock::Format(hexpop::GameClock::Today()));
        hexpop::app::StartAtTitle(*engine);
        Frames(30);
        Tap("TitleCanvas/PlayButton");
        ASSERT_TRUE(Pump([this] { return engine->scenes().GetActiveScene().name == "map"; }));
        Frames(40);
    }
};

TEST_F(Look, TheMapsBuyCoinsListsTheServersPackagesAndOneOpensTheDepositWindow) {
    StartGame();
    GoToMap();
    Tap("MapHud/BuyCoinsEntry");
    auto* packages = hexpop::CoinPackagesUI::Instance();
    ASSERT_TRUE(Pump([&] { return packages->packages().size() == 3; }));
    Frames(5);
    ExpectGolden("packages.png");
    Tap("CoinPackagesUI/No_Main/List/Package_2");
    EXPECT_FALSE(packages->gameObject().activeSelf());
    ASSERT_TRUE(Window().gameObject().activeSelf());
    EXPECT_EQ(Window().commodity.productID, "coins_550");
    ExpectGolden("deposit_window.png");
}

TEST_F(Look, TheCardFormMarksAWrongFieldAndTheRightOnes) {
    StartGame();
    GoToMap();
    Window().Show(SandboxPackage(2));
    Tap("DepositInfoUI/No_Main/Info/Channels/credit_card");
    ASSERT_TRUE(Form().gameObject().activeSelf());
    // The date is month then year, so 0121 is January 2021. One wrong field is enough to keep the
    // confirm button off.
    FillCard("4111111111111111", "0121");  // a month long gone
    EXPECT_EQ(Form().if_carddate->noticePanel->message(), "Please enter the correct year");
    EXPECT_FALSE(Form().btn_confirm->interactable());
    ExpectGolden("card_form_wrong_field.png");
}

TEST_F(Look, TheWebPaymentViewShowsThePageItOpened) {
    StartGame({{"isPayCenter", true}});
    GoToMap();
    Window().Show(SandboxPackage(2));
    Tap("DepositInfoUI/No_Main/Info/Channels/paypal");
    ASSERT_TRUE(PageShown());
    Frames(10);
    ExpectGolden("web_payment_view.png");
}

}  // namespace

/*
 * Presses buttons by field path, such as "CoinsShop.packs[3].BuyItemButton", and checks both the
 * presses that land and the error texts of those that can't. Both tests are tables of cases run
 * through the same cycle: start a fresh game on the map, open whatever holds the field, run two
 * frames, press, check, stop the game. The helpers that open windows run frames themselves,
 * because lists and popups need time to appear before a path can resolve to a pressable button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FieldPress.h"
#include "game/popup/MenuManager.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/CustomButton.h"
#include "game/ui/ItemPurchase.h"
#include "game/ui/MapHud.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "tests/app/SimTestSupport.h"
#include "tests/integration/deposit/DepositFixture.h"

namespace {

using hexpop::CoinPackagesUI;
using hexpop::CoinsShop;
using hexpop::MapHud;
using hexpop::MenuManager;
using hexpop::testing::SandboxPackage;

// The payment windows' buttons pressed by the fields that hold them, in the game as it starts
// on the map, against the in-process sandbox.
class PaymentPress : public hexpop::testing::DepositFixture {
protected:
    // The bonus is marked as taken before the map loads, so the mark is already in place when the
    // map starts. A failed ASSERT here leaves only this helper; the calling test carries on.
    void StartOnMap() {
        StartGame({{"isPayCenter", false}});
        simtest::BonusTakenToday(*engine);
        engine->scenes().LoadScene("map");
        Frames(60);
        ASSERT_NE(hx::FindObjectOfType<MapHud>(), nullptr);
    }
    // A path that doesn't parse fails the test and yields a default probe with no press made.
    // Otherwise three frames run after the press, so its effects are in place when the caller
    // checks.
    hx::FieldPressProbe Press(const std::string& path) {
        std::string error;
        auto parsed = hx::ParseFieldPath(path, &error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return {};
        hx::FieldPressProbe probe = hx::PressField(*parsed);
        Frames(3);
        return probe;
    }
    void OpenPackageList() {
        CoinPackagesUI::Instance()->Show();
        // Waits for all three packages, which makes [2] the last valid index and [3] the first one
        // out of range.
        ASSERT_TRUE(Pump([] { return CoinPackagesUI::Instance()->packages().size() == 3; }));
        Frames(2);
    }
    void OpenShop() {
        MenuManager::instance()->ShowPopup<CoinsShop>();
        Frames(60);
    }
    // Needs OpenShop first, since the popup is dereferenced unchecked. The index counts from zero:
    // packs[1] is the node named "Pack 2".
    static hx::Button* Tile(int i) {
        return MenuManager::instance()
            ->GetPopupOpened<CoinsShop>()
            .As()
            ->packs[i]
            ->BuyItemButton.Get();
    }
};

TEST_F(PaymentPress, EachDeclaredFieldPressesItsOwnButton) {
    struct Case {
        const char* path;
        std::function<void()> reach;          // opens what holds the field
        // A callable rather than a pointer, because the button belongs to a game that StartOnMap
        // creates anew for each case and may exist only after reach has run.
        std::function<hx::Button*()> button;  // the button the field names
    };
    const Case cases[] = {
        {"MapHud.buyCoinsEntry", [] {},
         [] { return hx::FindObjectOfType<MapHud>()->buyCoinsEntry.Get(); }},
        {"MapHud.buyCoinsButton", [] {},
         [] { return hx::FindObjectOfType<MapHud>()->buyCoinsButton.Get(); }},
        {"CoinPackagesUI.packageButtons[2]", [this] { OpenPackageList(); },
         [] { return CoinPackagesUI::Instance()->packageButtons()[2]; }},
        {"CoinsShop.packs[3].BuyItemButton", [this] { OpenShop(); }, [] { return Tile(3); }},
        {"DepositInfoUI.OnPaypal", [this] { Window().Show(SandboxPackage(1)); },
         [this] { return Window().OnPaypal.Get(); }},
        {"DepositInfoUI.OnCredit", [this] { Window().Show(SandboxPackage(2)); },
         [this] { return Window().OnCredit.Get(); }},
        {"DepositInfoUI.closeBtn",
         [this] {
             // With the shop open underneath, the press must land on the window in front.
             OpenShop();
             Window().Show(SandboxPackage(3));
         },
         [this] { return Window().closeBtn.Get(); }},
        {"CreditCardUI.btn_confirm",
         [this] {
             Form().Show(SandboxPackage(2));
             // Without card details the confirm button is not interactable, as the refusal cases
             // below show.
             FillCard("5555555555554444");
         },
         [this] { return Form().btn_confirm.Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StartOnMap();
        c.reach();
        Frames(2);
        hx::Button* button = c.button();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        // Added beside the button's own handlers, so a press that fires twice shows up as 2. The
        // counter is captured by reference and lives for one pass of the loop, which StopGame
        // ends.
        button->onClick.AddListener([&clicks] { ++clicks; });
        const hx::FieldPressProbe probe = Press(c.path);
        EXPECT_TRUE(probe.ok) << probe.error;
        EXPECT_EQ(probe.target, &button->gameObject());
        EXPECT_EQ(clicks, 1) << "one tap on that button";
        Settled();
        StopGame();
    }
}

TEST_F(PaymentPress, AFieldThatCannotBePressedSaysWhy) {
    struct Case {
        const char* path;
        std::function<void()> reach;
        std::string error;
    };
    // One case for each refusal: no active holder, unknown field, index past the end, button not
    // interactable, button covered by another window.
    const Case cases[] = {
        {"DepositInfoUI.OnPaypal", [] {}, "no active DepositInfoUI"},
        {"DepositInfoUI.payButton", [this] { Window().Show(SandboxPackage(1)); },
         "DepositInfoUI has no field payButton (its fields: OnPaypal, OnCredit, closeBtn, "
         "contactUsBtn)"},
        {"CoinPackagesUI.packageButtons[3]", [this] { OpenPackageList(); },
         "CoinPackagesUI.packageButtons has 3 elements, no [3]"},
        {"CreditCardUI.btn_confirm", [this] { Form().Show(SandboxPackage(2)); },
         "CreditCardUI.btn_confirm (CreditCardUI/No_Main/OnConfirm) is not interactable"},
        {"CoinsShop.packs[1].BuyItemButton",
         [this] {
             // The order matters: the window shown second lies over the shop's tile and takes its
             // place under the tap.
             OpenShop();
             Window().Show(SandboxPackage(1));
         },
         "CoinsShop.packs[1].BuyItemButton (PopupCanvas/CoinsShop/Content/Panel/Pack 2/Buy) is "
         "covered by DepositInfoUI/No_Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StartOnMap();
        c.reach();
        Frames(2);
        const hx::FieldPressProbe probe = Press(c.path);
        EXPECT_FALSE(probe.ok);
        // Matches the beginning only, so the message may go on after the expected text.
        EXPECT_EQ(probe.error.rfind(c.error, 0), 0u) << probe.error;
        EXPECT_EQ(successes + failures, 0) << "nothing was pressed";
        StopGame();
    }
}

}  // namespace

/*
 * Checks how popups open, stack, close and are destroyed, and who gets taps and the back key
 * meanwhile. Each test opens popups through menus, advances the engine by a counted number of
 * frames and compares stack, alphas or the fixture's log with what is due by then. Waits are built
 * from the clip lengths plus a small margin, so changing a duration in the popup code or the
 * fixture shifts what these tests see. The log's order matters as much as its contents, since it
 * fixes the sequence of open, shown, closed and close action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/popup/MenuManager.h"
#include "tests/game/popup/PopupFixture.h"

namespace {

using hexpop::EPopupResult;
using hexpop::Popup;
using popuptest::PopupTest;

using MenuManagerTest = PopupTest;

TEST_F(MenuManagerTest, ASecondPopupFadesTheFirstClosingItBringsItBackAndTheFaderWaitsForTheLast) {
    Popup* first = menus->ShowPopup<hexpop::MenuPause>().Get();
    ASSERT_NE(first, nullptr);
    Seconds(1);
    EXPECT_FLOAT_EQ(fader().currentAlpha, fader().maxValue);

    Popup* second = menus->ShowPopup<hexpop::Confirmation>().Get();
    ASSERT_NE(second, nullptr);
    // 15 frames of a 30-frame fade put the alpha near 0.5, and the bounds leave room around that.
    // The next 18 frames make 33, just past the end of the fade.
    Seconds(0.25f);
    EXPECT_GT(AlphaOf(first), 0.3f) << "the first fades over half a second";
    EXPECT_LT(AlphaOf(first), 0.7f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(AlphaOf(first), 0);
    ASSERT_EQ(menus->popupStack.size(), 2u) << "the first stays open under the second";
    EXPECT_EQ(menus->Top(), second);

    second->Close();
    // The two waits make 21 + 7 = 28 frames. The hide clip takes 18 and the fade back about 6, so
    // the alpha must have reached 1 by then.
    Seconds(hideSeconds + 0.05f);
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(AlphaOf(first), 1) << "back in a tenth of a second";
    EXPECT_EQ(menus->Top(), first);
    Seconds(1);
    EXPECT_FLOAT_EQ(fader().currentAlpha, fader().maxValue) << "dark while a popup is open";

    first->Close();
    Seconds(hideSeconds + 0.05f);
    EXPECT_TRUE(menus->popupStack.empty());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(fader().currentAlpha, 0) << "light once the last has gone";
}

TEST_F(MenuManagerTest, AClosedPopupLeavesTheStackThenRunsItsCloseActionThenGoesTwoSecondsLater) {
    // A Ref rather than a raw pointer, because the test ends by asking whether the popup still
    // exists; the Ref turns false once it is destroyed.
    hx::Ref<Popup> popup;
    popup = menus
                ->ShowPopup<hexpop::MenuPause>(
                    [this] { log.push_back("shown"); },
                    [this](EPopupResult r) {
                        log.push_back("close action " + std::to_string(static_cast<int>(r)) +
                                      (menus->popupStack.empty() ? " after the stack" : ""));
                        // A popup opened here is the new top.
                        menus->ShowPopup<hexpop::MenuFail>();
                    })
                .Get();
    ASSERT_TRUE(popup);
    Seconds(showSeconds / 2);
    EXPECT_EQ(log, std::vector<std::string>{"open MenuPause"}) << "shown once its clip ends";
    Seconds(showSeconds);
    // The result is set before closing and reaches the close action as its argument; Cancel is the
    // 3 in the expected log line.
    popup->result = EPopupResult::Cancel;
    popup->Close();
    popup->Close();  // once
    Seconds(hideSeconds / 2);
    EXPECT_EQ(log.size(), 2u) << "the close action waits for the hide clip";
    Seconds(hideSeconds);
    // Comparing the whole log also shows that the second Close did nothing, as a repeated close
    // would add lines. The stack is already empty when the close action runs, which lets that
    // action open the next popup.
    EXPECT_EQ(log, (std::vector<std::string>{"open MenuPause", "shown", "closed MenuPause",
                                             "close action 3 after the stack", "open MenuFail"}));
    ASSERT_EQ(menus->popupStack.size(), 1u);
    EXPECT_EQ(menus->Top()->popupName, "MenuFail");
    EXPECT_TRUE(popup) << "still there";
    // 27 frames have passed since Close, about 0.15 s beyond the 0.3 s hide clip. Another 2.1 s
    // brings that to roughly 2.25 s, past the two-second delay.
    Seconds(2.1f);
    EXPECT_FALSE(popup) << "destroyed two seconds after it was hidden";
}

TEST_F(MenuManagerTest, APopupThatShutsBeforeTheFaderIsFullyDarkStillLetsTheScreenLightUp) {
    Popup* popup = menus->ShowPopup<hexpop::MenuPause>().Get();
    ASSERT_NE(popup, nullptr);
    // Three frames is 0.05 s, so the popup closes during both its own show clip and the fader's
    // darkening.
    engine.Step(3);
    popup->Close();
    Seconds(hideSeconds + 0.05f);
    ASSERT_TRUE(menus->popupStack.empty());
    ASSERT_LT(fader().currentAlpha, fader().maxValue) << "closed before the fader was dark";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fader().currentAlpha, 0);
    // Zero alpha alone would not prove that input gets through, so a real tap has to reach the
    // scene button as well.
    TapCentre();
    EXPECT_EQ(log.back(), "scene tapped");
}

TEST_F(MenuManagerTest, TapsReachTheSceneOnlyOnceTheFaderHasCleared) {
    TapCentre();
    EXPECT_EQ(log.back(), "scene tapped");
    log.clear();
    fader().FadeAfterLoadingScene();
    engine.Step(1);
    TapCentre();
    EXPECT_TRUE(log.empty()) << "a dark screen takes the tap";
    Seconds(0.45f);
    TapCentre();
    EXPECT_EQ(log, std::vector<std::string>{"scene tapped"});
}

TEST_F(MenuManagerTest, APopupUnderAnotherAClosingOneAndAClosedOneTakeNoTaps) {
    int presses = 0;
    // Held by Ref because it is examined after it has closed, when a raw pointer could no longer
    // tell whether the object is alive.
    hx::Ref<Popup> under(menus->ShowPopup<hexpop::MenuPause>().Get());
    under->closeButton->onClick.AddListener([&] { ++presses; });
    Seconds(1);
    Popup* top = menus->ShowPopup<hexpop::MenuFail>().Get();
    Seconds(1);
    // The button is clicked directly, with no pointer involved, so the popup lying over it is not
    // what stops the press.
    under->closeButton->Click();
    EXPECT_EQ(presses, 0) << "out of sight is out of reach";

    top->Close();
    Seconds(hideSeconds + 0.2f);
    // The fixture gives the close button no listener of its own, so the closing seen below comes
    // from the popup's own binding to closeButton.
    TapCentre();
    EXPECT_EQ(presses, 1) << "the top again";
    EXPECT_TRUE(under->isClosing());
    TapCentre();
    EXPECT_EQ(presses, 1) << "a closing popup is not pressed";

    // About 0.87 s after the press, the hide clip is over but the two seconds before destruction
    // are not. The popup object therefore still exists while the tap must pass through to the
    // scene.
    Seconds(hideSeconds + 0.5f);
    ASSERT_TRUE(under) << "still on its way out";
    TapCentre();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(log.back(), "scene tapped") << "what was behind the closed popup is live again";
}

TEST_F(MenuManagerTest, TheBackKeyPressesTheTopCloseButtonOrTellsTheSceneWhenNoneIsOpen) {
    int backs = 0;
    // The fixture subscribes with keys 1 and 2 of the same owner, so this one takes 3.
    hexpop::MenuManager::OnBackWithoutPopup().Subscribe(hexpop::CallbackKey::OfOwner(this, 3),
                                                        [&] { ++backs; });
    // Press and release fall on separate frames, and the release leaves the key up so that the
    // next call is a new press.
    auto backKey = [this] {
        engine.input().QueueKey("escape", true);
        engine.Step(1);
        engine.input().QueueKey("escape", false);
        engine.Step(1);
    };
    backKey();
    EXPECT_EQ(backs, 1);

    // Starts at a value other than the expected No, so the check below fails if the close action
    // never runs.
    EPopupResult got = EPopupResult::Continue;
    Popup* lower = menus->ShowPopup<hexpop::MenuPause>().Get();
    Popup* top =
        menus->ShowPopup<hexpop::MenuFail>(nullptr, [&](EPopupResult r) { got = r; }).Get();
    // This listener only sets the result and doesn't close anything. The close action runs after
    // the hide clip, so it receives the value set at the press.
    top->closeButton->onClick.AddListener([top] { top->result = EPopupResult::No; });
    Seconds(1);
    backKey();
    Seconds(hideSeconds + 0.1f);
    EXPECT_EQ(got, EPopupResult::No) << "the close button's own binding set the result";
    EXPECT_EQ(menus->Top(), lower);
    EXPECT_EQ(backs, 1);

    // A top popup without a close button ignores the key.
    lower->closeButton = nullptr;
    backKey();
    Seconds(1);
    EXPECT_EQ(menus->Top(), lower);
    EXPECT_EQ(backs, 1);
}

TEST_F(MenuManagerTest, AMissingTemplateLogsTheTypeAndOpensNothing) {
    hx::Log::StartCapture();
    // MenuWin is not among the three types for which the fixture registers a template.
    auto popup = menus->ShowPopup<hexpop::MenuWin>();
    const auto lines = hx::Log::StopCapture();
    EXPECT_FALSE(popup);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("MenuWin"), std::string::npos);
    EXPECT_TRUE(menus->popupStack.empty());
    // A failed open must leave no trace: were the fader started with no popup on the stack, no
    // closing would follow to lighten the screen.
    EXPECT_FALSE(fader().fadeIn);
    EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(MenuManagerTest, ShowingPlaysTheFirstSwishAndClosingTheSecondAFifthOfASecondLater) {
    Popup* popup = menus->ShowPopup<hexpop::MenuPause>().Get();
    engine.Step(1);
    EXPECT_EQ(Played(), std::vector<std::string>{"swish_0"});
    Seconds(1);
    popup->Close();
    // The two waits bracket the delay: nothing new after 9 frames (0.15 s), the second swish after
    // 15 (0.25 s).
    Seconds(0.15f);
    EXPECT_EQ(Played(), std::vector<std::string>{"swish_0"});
    Seconds(0.1f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"swish_0", "swish_1"}));
}

}  // namespace

/*
 * Checks the panel of coin and life counters: its labels follow ResourceStore, its buy button asks
 * for the shop, and its fly-in animations end in a callback. Tests instantiate the panel from its
 * template under the fixture's canvas, change resources or start an animation, then read labels,
 * child objects and the play count of each clip. Label updates are expected at once, while
 * animations need engine steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/Popup.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CoinsLabel.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/LifeLabel.h"
#include "game/ui/TopPanel.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::ResourceStore;
using hexpop::TopPanel;

class TopPanelTest : public screentest::ScreenTest {
protected:
    // Returns null if the template cannot be instantiated or carries no TopPanel.
    TopPanel* BuildPanel() {
        hx::GameObject* go =
            engine.templates().Instantiate("UI/TopPanel", &canvasObject->transform());
        return go ? go->GetComponent<TopPanel>() : nullptr;
    }
    // Counts active icons only, so one that was switched off on landing no longer counts even if
    // it is still a child.
    int FlyingIcons(TopPanel& panel) {
        int n = 0;
        for (hx::Transform* child : panel.transform().children())
            n += child->gameObject().name == "FlyingIcon" && child->gameObject().activeSelf();
        return n;
    }
};

TEST_F(TopPanelTest, TheCountersShowTheResourcesAndFollowEveryChangeWhileShown) {
    ResourceStore::Get().Coins()->Set(120);
    ResourceStore::Get().Life()->Set(3);
    TopPanel* panel = BuildPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step(1);
    EXPECT_EQ(panel->coinsLabel->label->text(), "120");
    EXPECT_EQ(panel->lifeLabel->label->text(), "3");
    ResourceStore::Get().Coins()->Add(30);
    ResourceStore::Get().Life()->Set(5);
    // No frame is stepped after the changes, so the labels must be updated by the change itself:
    // 120 + 30 gives 150.
    EXPECT_EQ(panel->coinsLabel->label->text(), "150");
    EXPECT_EQ(panel->lifeLabel->label->text(), "5");

    // Hidden, they stop listening; shown again, they read the amounts afresh.
    panel->gameObject().SetActive(false);
    ResourceStore::Get().Coins()->Set(7);
    EXPECT_EQ(panel->coinsLabel->label->text(), "150");
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->coinsLabel->label->text(), "7");
    ResourceStore::Get().Coins()->Set(8);
    EXPECT_EQ(panel->coinsLabel->label->text(), "8") << "one subscription, not two";
}

TEST_F(TopPanelTest, TheBuyButtonAsksForTheCoinShopOnceHoweverOftenThePanelIsShown) {
    TopPanel* panel = BuildPanel();
    // Hiding and showing the panel once more would expose a click handler that is added on each
    // showing: one tap would then ask twice.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    engine.Step(1);
    int asks = 0;
    hexpop::Popup::OnOpenPopup().Subscribe(
        hexpop::CallbackKey::OfOwner(this, 1),
        [&](hexpop::Popup* p) { asks += p->popupName == "CoinsShop"; });
    ASSERT_TRUE(Tap(panel->coinsLabel->buyButton->gameObject()));
    engine.Step(1);
    EXPECT_EQ(asks, 1) << "the coin shop opens once";
    // Owner and number match the key used to subscribe, so this removes the listener that writes
    // to the local asks.
    hexpop::Popup::OnOpenPopup().Unsubscribe(hexpop::CallbackKey::OfOwner(this, 1));
}

TEST_F(TopPanelTest, ALevelLabelNamesTheChosenLevel) {
    engine.prefs().SetInt(hexpop::StoredKeys::OpenLevel, 12);
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>("Level", &canvasObject->transform());
    go->AddComponent<hx::Text>();
    auto* label = go->AddComponent<hexpop::LevelLabel>();
    // No frame runs between adding the component and this check, so the text must be written while
    // it is added.
    EXPECT_EQ(label->label->text(), "Level 12");
}

TEST_F(TopPanelTest, ACoinFlyInLandsFourIconsSoundsOnceAndCallsBackHalfASecondAfterTheLast) {
    TopPanel* panel = BuildPanel();
    engine.Step(1);
    int calls = 0;
    float calledAt = -1;
    float t = 0;
    const hx::Vec3 start{540, 700, 0};
    panel->AnimateCoins(start, "+100", [&] {
        // t is captured by reference and advanced after Step, so calledAt is one frame (about
        // 0.017 s) behind lastLanding's clock. The 0.05 s tolerance below covers that.
        ++calls;
        calledAt = t;
    });
    EXPECT_EQ(FlyingIcons(*panel), TopPanel::kIcons);
    float lastLanding = -1;
    for (int frame = 0; frame < 180; ++frame) {
        const int before = FlyingIcons(*panel);
        engine.Step(1);
        t += 1.0f / 60;
        // Each drop in the count overwrites the time, so after 180 frames (3 s) it holds the last
        // landing. It stays -1 if none was seen.
        if (FlyingIcons(*panel) < before) lastLanding = t;
    }
    EXPECT_EQ(FlyingIcons(*panel), 0);
    EXPECT_EQ(PlayedCount("coins"), 1) << "one sound for four icons";
    EXPECT_EQ(calls, 1);
    ASSERT_GT(lastLanding, 0);
    EXPECT_NEAR(calledAt - lastLanding, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(panel->coinsLabel->transform().localScale().x, 1) << "the punch settles";

    // The amount floated up from where the coins came and went.
    bool text = false;
    // The floating text is a sibling of the panel, not a child, so the search goes through the
    // panel's parent.
    for (hx::Transform* child : panel->transform().parent()->children())
        text |= child->gameObject().name == "UI/CoinsText";
    EXPECT_FALSE(text);
}

TEST_F(TopPanelTest, ALifeFlyInUsesTheHeartSoundAndTheLifeCounter) {
    TopPanel* panel = BuildPanel();
    engine.Step(1);
    bool done = false;
    panel->AnimateLife({540, 700, 0}, "+1", [&] { done = true; });
    // After 20 frames, a third of a second, the text must still be up; the life animation uses the
    // same "UI/CoinsText" object as the coins.
    engine.Step(20);
    bool floating = false;
    for (hx::Transform* child : panel->transform().parent()->children())
        if (child->gameObject().name == "UI/CoinsText")
            floating = child->GetComponentInChildren<hx::Text>()->text() == "+1";
    EXPECT_TRUE(floating);
    Seconds(2.5f);
    EXPECT_TRUE(done);
    // The clip name is "heats" as spelled here; the zero count for "coins" shows the two fly-ins
    // do not share a sound.
    EXPECT_EQ(PlayedCount("heats"), 1);
    EXPECT_EQ(PlayedCount("coins"), 0);
}

}  // namespace

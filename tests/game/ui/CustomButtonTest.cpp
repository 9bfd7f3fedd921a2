/*
 * Exercises the shared button behaviour, a two second lock after each accepted click plus a click
 * sound, and two specialised buttons. Presses arrive either as simulated taps through the screen
 * fixture or by calling Click directly, and both meet the same lock. The last test covers a button
 * that hides itself and one whose icon colour follows its interactable state.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PlusBuyButton.h"
#include "game/ui/RewardedButton.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::CustomButton;

class CustomButtonTest : public screentest::ScreenTest {
protected:
    template <class T = CustomButton>
    T* MakeButton(const std::string& name) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name, &canvasObject->transform());
        static_cast<hx::RectTransform*>(&go->transform())->SetSizeDelta({300, 150});
        go->AddComponent<hx::UiImage>();
        return go->AddComponent<T>();
    }
};

TEST_F(CustomButtonTest, ASecondTapWithinTheCooldownDoesNothingAndEachClickSoundsOnce) {
    CustomButton* button = MakeButton("Buy");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->transition, hx::Selectable::ETransition::None);
    Seconds(1.9f);
    // The tap still reaches the button, hence the true result; it is the click that is swallowed.
    ASSERT_TRUE(Tap(button->gameObject()));
    button->Click();
    EXPECT_EQ(clicks, 1) << "inside the two seconds";
    // 2.1 s after the accepted click. The two refused presses at 1.9 s must not restart the lock,
    // or this tap would fail too.
    Seconds(0.2f);
    ASSERT_TRUE(Tap(button->gameObject()));
    EXPECT_EQ(clicks, 2);
    // Four presses, two accepted: refused ones are silent.
    EXPECT_EQ(PlayedCount("click"), 2);
}

TEST_F(CustomButtonTest, AButtonWhoseClickHidItIsPressableWhenItComesBack) {
    CustomButton* button = MakeButton("Close");
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        // The button goes inactive inside its own click, while the lock that click sets is still
        // to run out.
        button->gameObject().SetActive(false);
    });
    button->Click();
    EXPECT_EQ(clicks, 1);
    Seconds(3);
    button->gameObject().SetActive(true);
    engine.Step(1);
    ASSERT_TRUE(Tap(button->gameObject()));
    EXPECT_EQ(clicks, 2) << "the lock went with the object and is gone when it is back";
}

TEST_F(CustomButtonTest, ARewardedButtonStartsHiddenAndAPlusButtonTintsItsPlusByItsState) {
    auto* rewarded = MakeButton<hexpop::RewardedButton>("Rewarded");
    // The button is created active and hides itself by the end of its first frame.
    engine.Step(1);
    EXPECT_FALSE(rewarded->gameObject().activeSelf());

    auto* plus = MakeButton<hexpop::PlusBuyButton>("Plus");
    auto* icon = hx::GameObject::CreateWith<hx::RectTransform>("Plus", &plus->transform())
                     ->AddComponent<hx::Text>();
    // The icon was added after the button was already enabled, so it is switched off and on to
    // enable it again with the child in place.
    plus->gameObject().SetActive(false);
    plus->gameObject().SetActive(true);
    ASSERT_EQ(plus->plusIcon.Get(), icon) << "found among its children";
    struct Case {
        bool interactable;
        hx::Color color;
    } cases[] = {{true, {59 / 255.0f, 53 / 255.0f, 63 / 255.0f, 1}},
                 {false, {135 / 255.0f, 133 / 255.0f, 136 / 255.0f, 1}}};
    for (const Case& c : cases) {
        plus->SetInteractable(c.interactable);
        EXPECT_EQ(plus->IsInteractable(), c.interactable);
        EXPECT_FLOAT_EQ(icon->color().r, c.color.r);
        EXPECT_FLOAT_EQ(icon->color().g, c.color.g);
        EXPECT_FLOAT_EQ(icon->color().b, c.color.b);
        EXPECT_FLOAT_EQ(icon->color().a, 1);
    }
}

}  // namespace

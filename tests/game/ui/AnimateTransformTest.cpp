/*
 * Runs AnimateTransform inside the screen fixture, from JSON recipe to moving rectangle. A helper
 * builds an inactive object, feeds it the recipe and only then switches it on; the tests let
 * simulated time pass and read the rectangle back. They cover start and target values, default and
 * given timings, looping, and what disabling does.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AnimateTransform.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::AnimateTransform;

class AnimateTransformTest : public screentest::ScreenTest {
protected:
    // A rectangle on the canvas whose AnimateTransform is configured from a recipe; enabled
    // once configured, as a template's object is.
    AnimateTransform* Animated(const nlohmann::json& recipe) {
        auto* go =
            hx::GameObject::CreateWith<hx::RectTransform>("Animated", &canvasObject->transform());
        // Kept off while the component is added and configured, so that it is first enabled with
        // its recipe already read.
        go->SetActive(false);
        rect = static_cast<hx::RectTransform*>(&go->transform());
        rect->SetSizeDelta({100, 100});
        auto* a = go->AddComponent<AnimateTransform>();
        hx::RecordReader reader(recipe, "test");
        a->Configure(reader);
        EXPECT_TRUE(reader.Ok()) << reader.Error();
        go->SetActive(true);
        return a;
    }

    // Null until Animated runs, then the rectangle made by the latest call.
    hx::RectTransform* rect = nullptr;
};

TEST_F(AnimateTransformTest, EachSetPropertyStartsAtItsStartAndReachesItsTarget) {
    Animated(
        {{"position", {{"startValue", {0, -200, 0}}, {"targetValue", {0, 300, 0}}}},
         {"scale", {{"startValue", {0.5, 0.5, 1}}, {"targetValue", {2, 2, 1}}, {"duration", 2}}},
         {"sizeDelta", {{"startValue", {10, 20, 0}}, {"targetValue", {300, 400, 0}}}},
         {"rotation", {{"startValue", {0, 0, 0}}, {"targetValue", {0, 0, 90}}, {"delay", 0.5}}}});
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -200);
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 10);
    Seconds(0.5f);
    // No duration is given, so one second applies: from -200 to 300 in half of it is -200 + 250 =
    // 50. The tolerance allows for whole frames.
    EXPECT_NEAR(rect->localPosition().y, 50, 3) << "halfway, linear";
    EXPECT_NEAR(rect->localRotation(), 0, 0.01f) << "still waiting for its delay";
    // At 1.6 s the rotation, waiting 0.5 s and turning for one, has just ended, while the scale is
    // at about 0.5 + 1.5 * 0.8 = 1.7.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 300);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 400);
    EXPECT_NEAR(rect->localRotation(), 90, 0.01f);
    EXPECT_LT(rect->localScale().x, 2) << "the scale takes two seconds";
    Seconds(1);
    EXPECT_FLOAT_EQ(rect->localScale().x, 2);
}

TEST_F(AnimateTransformTest, ALoopGoesOnAZeroTargetIsLeftAloneAndDisablingStopsIt) {
    AnimateTransform* a =
        Animated({{"position",
                   {{"startValue", {0, 0, 0}},
                    {"targetValue", {100, 0, 0}},
                    {"loop", true},
                    {"loopType", "Yoyo"}}},
                  {"scale", {{"startValue", {3, 3, 1}}, {"targetValue", {0, 0, 0}}}}});
    // The start value of 3 is not applied either.
    EXPECT_FLOAT_EQ(rect->localScale().x, 1) << "a zero target leaves the scale as it was";
    Seconds(1.5f);
    // One second out to 100, then half a second back.
    EXPECT_NEAR(rect->localPosition().x, 50, 3) << "on its way back";
    Seconds(1);
    EXPECT_NEAR(rect->localPosition().x, 50, 3) << "out again";
    a->gameObject().SetActive(false);
    // Read after the disabling, so any later movement would show as a difference.
    const float stopped = rect->localPosition().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rect->localPosition().x, stopped);
}

}  // namespace

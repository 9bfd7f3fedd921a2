/*
 * Compares the easing functions and hx::AnimationCurve with values worked out by hand. The ease
 * tests go through every named EEase for its fixed ends, then check chosen curves in between. The
 * curve tests build keys directly or read them through hx::RecordReader, and cover Hermite
 * interpolation, linear curves, key order, the held ends and a key with no time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using hx::AnimationCurve;
using hx::EEase;
using hx::Ease::Evaluate;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The list comes from the enum's name table, so an ease added there is covered without a
    // change here.
    for (auto& [ease, name] : hx::EnumNames<EEase>::Get()) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5);
        EXPECT_EQ(hx::EnumFromName<EEase>(name), ease);
        // Outside [0, 1] the ease holds its ends.
        EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-5);
        EXPECT_NEAR(Evaluate(ease, 1.5f), 1, 1e-5);
    }
}

TEST(EaseTest, ValuesInBetweenFollowTheStandardCurves) {
    struct Case {
        EEase ease;
        float t;
        float expected;
    };
    // InOutQuad is 2 * t * t in its first half, 0.125 at 0.25, and mirrored in the second, 1 -
    // 0.125 = 0.875 at 0.75. OutBack mirrors InBack in the same way: 1 + 0.0876975 at 0.5.
    const Case cases[] = {
        {EEase::Linear, 0.25f, 0.25f},
        {EEase::InQuad, 0.5f, 0.25f},
        {EEase::OutQuad, 0.5f, 0.75f},
        {EEase::InOutQuad, 0.25f, 0.125f},
        {EEase::InOutQuad, 0.75f, 0.875f},
        {EEase::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {EEase::OutSine, 0.5f, std::sqrt(0.5f)},
        {EEase::InOutSine, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
        {EEase::InOutSine, 0.5f, 0.5f},
        {EEase::InCubic, 0.5f, 0.125f},
        {EEase::OutCubic, 0.5f, 0.875f},
        {EEase::InOutCubic, 0.25f, 0.0625f},
        {EEase::InBack, 0.5f, -0.0876975f},  // pulls back below the start first
        {EEase::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {EEase::InOutBack, 0.25f, -0.0996818f},
        {EEase::OutElastic, 0.5f, 1.015625f},
        {EEase::OutBounce, 0.5f, 0.765625f},
        {EEase::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hx::EnumName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4);
    }
}

TEST(EaseTest, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(EEase::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.005f);
}

TEST(AnimationCurveTest, HermiteSegmentsUseTheKeyTangents) {
    // Flat tangents: a smoothstep between the keys.
    AnimationCurve flat({{0, 0, 0, 0}, {2, 4, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(1), 2);
    // Time 0.5 in a segment of length 2 is u = 0.25, and 3 * u^2 - 2 * u^3 = 0.15625, so the value
    // is 0.625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 4 * (3 * 0.0625f - 2 * 0.015625f));
    // Tangents equal to the slope: a straight line.
    AnimationCurve straight({{0, 0, 2, 2}, {2, 4, 2, 2}});
    // Tangents are slopes per unit of time, here 4 / 2 = 2, so the value is 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(straight.Evaluate(0.5f), 1);
    // Outside the keys the ends hold.
    EXPECT_FLOAT_EQ(flat.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(flat.Evaluate(5), 4);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, LinearCurvesAndUnsortedKeys) {
    // Sorted by time the keys are (0, 1), (1, 3) and (2, 1), so both midpoints are 2.
    AnimationCurve c({{2, 1, 0, 0}, {0, 1, 0, 0}, {1, 3, 0, 0}});
    c.MakeLinear();
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2);
    // Goes from 1 at time 0 to 3 at time 4, a rise of 0.5 per unit of time.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 4, 3).Evaluate(1), 1.5f);
    // As an ease the curve is read over its own span.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 0, 3, 1).EvaluateNormalized(0.25f), 0.25f);
}

TEST(AnimationCurveTest, ReadsFromARecord) {
    hx::Json j = hx::Json::parse(R"({"keys": [{"time": 1, "value": 3},
                                              {"time": 0, "value": 1, "outTangent": 0}],
                                     "linear": true})");
    AnimationCurve c;
    hx::RecordReader r(j, "Settings/GameplaySettings.json");
    r.Field("curve", c);  // absent: stays empty
    EXPECT_TRUE(c.empty());
    hx::Json holder = {{"curve", j}};
    hx::RecordReader r2(holder, "Settings/GameplaySettings.json");
    r2.Field("curve", c);
    ASSERT_TRUE(r2.Ok()) << r2.Error();
    ASSERT_EQ(c.length(), 2);
    // The record lists its later key first; in order they are (0, 1) and (1, 3), which makes 2
    // halfway.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
}

TEST(AnimationCurveTest, AKeyWithoutATimeIsAnError) {
    hx::Json holder = hx::Json::parse(R"({"curve": {"keys": [{"value": 3}]}})");
    AnimationCurve c;
    hx::RecordReader r(holder, "Settings/GameplaySettings.json");
    r.Field("curve", c);
    EXPECT_FALSE(r.Ok());
    // The path names the field, the index in the array and the missing member.
    EXPECT_NE(r.Error().find("curve.keys[0].time"), std::string::npos) << r.Error();
}

}  // namespace

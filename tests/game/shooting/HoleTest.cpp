/*
 * Checks that a hole's score is looked up by the digit ending its name, and that unusable names
 * score zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shooting/ObjectTrigger.h"

namespace {

using hexpop::Hole;

TEST(HoleScore, BonusComesFromTheTrailingDigitOfTheName) {
    hx::Engine engine;
    const std::vector<int> scores{50, 100, 200, 100, 50};
    struct Case {
        const char* name;
        int score;
    } cases[] = {{"Hole0", 50}, {"Hole1", 100}, {"Hole2", 200}, {"Hole3", 100}, {"Hole4", 50}};
    // The digit is a zero-based index: "Hole2" picks scores[2], which is 200.
    for (auto& c : cases) EXPECT_EQ(Hole::ScoreForName(c.name, scores), c.score) << c.name;
}

TEST(HoleScore, BadNamesAreLoggedAndScoreNothing) {
    hx::Engine engine;
    hx::Log::StartCapture();
    EXPECT_EQ(Hole::ScoreForName("Hole", {50}), 0);
    EXPECT_EQ(Hole::ScoreForName("Hole7", {50, 100}), 0);
    EXPECT_EQ(Hole::ScoreForName("", {50}), 0);
    // One entry for each failure: no digit, index 7 in a list of two, and an empty name.
    EXPECT_EQ(hx::Log::StopCapture().size(), 3u);
}

}  // namespace

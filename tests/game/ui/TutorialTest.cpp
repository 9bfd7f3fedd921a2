#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shooting/Ball.h"
#include "game/shooting/Targetable.h"
#include "game/ui/TutorialBanner.h"
#include "game/ui/TutorialSetup.h"
#include "tests/app/SimTestSupport.h"
#include "tests/support/QuietEngine.h"

namespace {

using hexpop::Ball;
using hexpop::BallGrid;
using hexpop::TutorialBanner;
using Json = nlohmann::ordered_json;

// Rows of a grid written as text, top row first: 'r' a red target ball, 'b' a blue one,
// '.' an empty slot.
class HandPlacement : public ::testing::Test {
protected:
    BallGrid Grid(const std::vector<std::string>& rows) {
        BallGrid grid;
        for (size_t r = 0; r < rows.size(); ++r) {
            hexpop::BallRow row;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == '.') {
                    row.emplace_back();
                    continue;
                }
                auto* go = hx::GameObject::Create(rows[r][c] == 'r' ? "Ball 0" : "Ball 2");
                Ball* ball = go->AddComponent<Ball>();
                names[ball] = go->name + "@" + std::to_string(c) + "," + std::to_string(r);
                row.emplace_back(ball);
            }
            grid.push_back(row);
        }
        return grid;
    }
    std::string Pointed(const BallGrid& grid) {
        Ball* b = TutorialBanner::FindTargetBall(grid, red);
        return b ? names[b] : "none";
    }

    std::unique_ptr<hx::Engine> engine = hexpop::testsupport::QuietEngine();
    std::map<Ball*, std::string> names;
    int red = hexpop::Targetable::TargetIndexOf("Ball 0");
};

TEST_F(HandPlacement, TheHandPointsAtTheMiddleTargetOfTheLowestRowThatHoldsOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* pointed;
    };
    const Case cases[] = {
        {"three: the middle", {"bbbb", "rbrr"}, "Ball 0@2,1"},
        {"two: the right one", {"bbbb", "rb.r"}, "Ball 0@3,1"},
        {"one", {"....", "bbrb"}, "Ball 0@2,1"},
        {"a higher one is ignored", {"rrrr", "bbrb", "b.bb"}, "Ball 0@2,1"},
        {"none on the field", {"bbbb", "b..b"}, "none"},
        {"an empty field", {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pointed(Grid(c.rows)), c.pointed);
    }
}

TEST(TutorialRecord, ASetupIsReadFromTheLevelAndABrokenOneIsRefusedWithItsField) {
    auto setup = hexpop::TutorialSetup::FromJson(
        Json::parse(R"({"target": "RedBalls", "launchBall": "Ball 0", "text": "Aim",
                        "highlightTarget": true})"),
        "Level_1");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->target, "RedBalls");
    EXPECT_EQ(setup->launchBall, "Ball 0");
    EXPECT_TRUE(setup->highlightTarget);
    for (const char* bad : {R"({"text": "no target"})", R"({"target": 3})"})
        EXPECT_FALSE(hexpop::TutorialSetup::FromJson(Json::parse(bad), "Level_1")) << bad;
}

// ---- In a level -------------------------------------------------------------------------------

std::string LevelWithTutorial(const Json& tutorial, const std::string& name) {
    std::ifstream in(simtest::kFixtures + "Level_91.json");
    Json level = Json::parse(in);
    level["moves"] = 10;
    level["tutorial"] = tutorial;
    // A level's number comes from its file name.
    const std::string path = testing::TempDir() + "Level_" + name + ".json";
    std::ofstream(path) << level.dump();
    return path;
}

std::vector<Json> RunLevel(const std::string& levelFile, const std::string& script) {
    hexpop::app::SimOptions o = simtest::Options(script);
    o.levelFile = levelFile;
    return simtest::Lines(simtest::RunToText(o));
}

TEST(TutorialInPlay, TheFirstShotOnceTheHandShowsEndsItAndTheForcedBallIsShotFirst) {
    const auto lines =
        RunLevel(LevelWithTutorial({{"target", "RedBalls"},
                                    {"launchBall", "Ball 2"},
                                    {"text", "Drag to aim, let go to shoot!"},
                                    {"highlightTarget", true}},
                                   "97"),
                 "until TutorialBanner 8\nwait 1.5\nshoot -6 0\nwait 3\nshoot 6 0\nwait 3\n");
    EXPECT_TRUE(simtest::InOrder(
        simtest::Steps(lines),
        {"status:Play", "status:Tutorial", "popup:show:TutorialBanner", "event:BallLaunched",
         "status:Play", "popup:close:TutorialBanner", "event:BallLaunched"}));
    std::vector<std::string> launched;
    for (const Json& l : lines)
        if (l["type"] == "event" && l["name"] == "BallLaunched") launched.push_back(l["ball"]);
    ASSERT_GE(launched.size(), 1u);
    EXPECT_EQ(launched[0], "Ball 2") << "the setup's ball first, whatever the level's colours";
    EXPECT_EQ(lines.back()["popups"], Json::array());
    for (const Json& l : lines) EXPECT_NE(l["type"], "log") << l.dump();
}

// A setup whose target no ball on the field counts for: no hand, one warning, and the
// first shot still ends the tutorial.
TEST(TutorialInPlay, WithNoTargetBallOnTheFieldTheHandStaysHiddenAndPlayStillGoesOn) {
    const auto lines =
        RunLevel(LevelWithTutorial({{"target", "BlueBallsOnField"}, {"text", "Blue!"}}, "98"),
                 "until TutorialBanner 8\nwait 1.5\nshoot -6 0\nwait 3\n");
    EXPECT_TRUE(
        simtest::InOrder(simtest::Steps(lines, true),
                         {"status:Tutorial",
                          "log:Tutorial: no ball on the field counts "
                          "for BlueBallsOnField; the hand is not shown",
                          "event:BallLaunched", "status:Play", "popup:close:TutorialBanner"}));
    EXPECT_NE(lines.back()["status"], "Tutorial");
}

}  // namespace

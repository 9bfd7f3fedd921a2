// Level 1 won and lost by fixed scripts, through the headless driver.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"

namespace {

using Json = nlohmann::ordered_json;

// Plays one script on level 1 and returns its output as one JSON record a line, the final record
// last. The fixed seed makes a script play the same way each time. A failed run is recorded but
// doesn't stop here, so callers must check for an empty list.
std::vector<Json> PlayLevelOne(const std::string& script) {
    hexpop::app::SimOptions o;
    o.game.common.contentDir = HEXPOP_CONTENT_DIR;
    o.game.seed = 1;
    o.level = 1;
    o.script = script;
    std::ostringstream out;
    EXPECT_EQ(hexpop::app::RunSim(o, out), 0);
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

std::string Shots(const std::string& aim, int count) {
    std::string s = "until Play 10\nwait 0.5\n";
    for (int i = 0; i < count; ++i) s += "shoot " + aim + "\nwait 2.5\n";
    // Time for the win celebration: its banner, then the moves left fired off.
    return s + "wait 5\n";
}

struct Case {
    const char* what;
    std::string script;
    const char* status;
    int lives;
};

TEST(LevelOne, BankShotsWinAndShotsIntoOneSpotFail) {
    const std::vector<Case> cases = {
        // Off the right wall into the low rows: the red groups and the star's score come.
        {"win", Shots("6.5 -6", 30), "Win", 5},
        // Up into one spot right of the middle: a column of mixed colours, far too few pops.
        // (Straight up, the tutorial's red first ball would open the red group below.)
        {"fail", Shots("3 5", 31), "Fail", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = PlayLevelOne(c.script);
        ASSERT_FALSE(lines.empty());
        int ends = 0;
        for (const Json& l : lines) {
            if (l["type"] == "log") {
                EXPECT_NE(l["level"], "error") << l.dump();
            }
            if (l["type"] == "status" && (l["to"] == "Win" || l["to"] == "Fail")) {
                ++ends;
                EXPECT_EQ(l["to"], c.status);
            }
        }
        EXPECT_EQ(ends, 1) << "the level ends once";
        const Json& final = lines.back();
        EXPECT_EQ(final["status"], c.status);
        EXPECT_EQ(final["moves"], 0);
        EXPECT_EQ(final["lives"], c.lives);
        if (std::string(c.status) == "Win") {
            EXPECT_GE(final["score"].get<int>(), 600) << "the star's score";
            EXPECT_EQ(final["targets"]["RedBalls"], 0);
        } else {
            EXPECT_GT(final["targets"]["RedBalls"].get<int>(), 0);
        }
    }
}

}  // namespace

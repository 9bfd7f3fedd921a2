#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"
#include "tests/app/SimTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using hexpop::app::RunSim;
using hexpop::app::SimOptions;

using simtest::InOrder;
using simtest::kFixtures;
using simtest::Lines;
using simtest::Options;
using simtest::RunToText;
using simtest::Steps;

// Keeps the order of the run, so index 0 is the first occurrence; the swap test relies on this to
// tell the first launch from the second.
std::vector<Json> Events(const std::vector<Json>& lines, const std::string& name) {
    std::vector<Json> out;
    for (const Json& l : lines)
        if (l["type"] == "event" && l["name"] == name) out.push_back(l);
    return out;
}

// The texts of the log records; an empty result means the run reported nothing.
std::vector<std::string> Problems(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (const Json& l : lines)
        if (l["type"] == "log") out.push_back(l["text"].get<std::string>());
    return out;
}

// Level 91: three rows of red balls, five red balls to pop, three moves. Every shot is red
// and lands on red, so the first one clears the field.
const char* kWinScript =
    "until Play 5\n"
    "wait 1.5\n"
    "shoot 0 5\n"
    "until Win 10\n"
    "wait 1\n";

// Level 92: three colours in diagonal stripes, forty red balls asked for, three moves: far
// more than three shots can pop.
const char* kFailScript =
    "until Play 5\n"
    "wait 1.5\n"
    "shoot -6 0\n"
    "wait 3\n"
    "shoot 6 0\n"
    "wait 3\n"
    "shoot -6 0\n"
    "until Fail 10\n"
    "wait 1\n";

TEST(PlaySim, AShotThatClearsTheTargetsWinsAndTheRunReplaysByteForByte) {
    SimOptions o = Options(kWinScript);
    o.levelFile = kFixtures + "Level_91.json";
    const std::string first = RunToText(o);
    // The whole output is compared as text, so a change in any draw, time or order between two
    // runs with the same options shows up here.
    EXPECT_EQ(first, RunToText(o));
    const auto lines = Lines(first);
    const auto steps = Steps(lines);
    EXPECT_TRUE(InOrder(
        steps, {"status:Loading", "scene:game", "event:LevelLoaded", "popup:show:PrePlayBanner",
                "popup:close:PrePlayBanner", "status:Play", "event:BallLaunched",
                "event:BallStopped", "event:ToDestroy", "event:ItemDestroyed",
                "event:BallsDestroyed", "status:Win", "popup:show:PreWinBanner"}))
        << first;
    EXPECT_TRUE(Problems(lines).empty()) << first;

    // The landed ball and the ball it hit, by template and slot; the group; the count.
    auto stopped = Events(lines, "BallStopped");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0]["ball"], "Ball 0");
    EXPECT_EQ(stopped[0]["ballSlot"], "4,3");
    EXPECT_EQ(stopped[0]["hit"], "Ball 0");
    EXPECT_EQ(stopped[0]["hitSlot"], "4,2");
    auto group = Events(lines, "ToDestroy");
    ASSERT_EQ(group.size(), 1u);
    ASSERT_EQ(group[0]["balls"].size(), 29u);  // 28 on the field and the shot ball
    // The shot ball leads the group, in the slot BallStopped gave it.
    EXPECT_EQ(group[0]["balls"][0], "Ball 0@4,3");
    auto destroyed = Events(lines, "ItemDestroyed");
    ASSERT_EQ(destroyed.size(), 29u);
    // A list of 29 could still name one slot twice and miss another; the set drops duplicates, so
    // its size settles it.
    std::set<std::string> slots;
    for (const Json& d : destroyed) {
        EXPECT_EQ(d["item"], "Ball 0");
        slots.insert(d["slot"].get<std::string>());
    }
    EXPECT_EQ(slots.size(), 29u) << "each ball is destroyed once";
    auto counted = Events(lines, "BallsDestroyed");
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0]["count"], 29);

    const Json& final = lines.back();
    EXPECT_EQ(final["status"], "Win");
    // Three moves less the one shot.
    EXPECT_EQ(final["moves"], 2);
    EXPECT_EQ(final["score"], 290);
    EXPECT_EQ(final["comboCount"], 1);
    EXPECT_EQ(final["targets"], Json::parse(R"({"RedBalls": 0})"));
    EXPECT_EQ(final["lives"], 5) << "a win gives the life back";
    // A cleared row holds only dots, for which find_first_not_of returns npos.
    for (const Json& row : final["grid"])
        EXPECT_EQ(row.get<std::string>().find_first_not_of('.'), std::string::npos) << row;
}

TEST(PlaySim, ShotsThatLeaveTheTargetOpenFailWhenTheMovesRunOutAndReplayByteForByte) {
    SimOptions o = Options(kFailScript);
    o.levelFile = kFixtures + "Level_92.json";
    const std::string first = RunToText(o);
    EXPECT_EQ(first, RunToText(o));
    const auto lines = Lines(first);
    const auto steps = Steps(lines);
    // BallStopped is listed three times so that Fail counts only after three landings.
    EXPECT_TRUE(InOrder(steps, {"status:Play", "event:BallStopped", "event:BallStopped",
                                "event:BallStopped", "status:Fail"}))
        << first;
    EXPECT_FALSE(InOrder(steps, {"status:Win"}));
    EXPECT_EQ(Events(lines, "BallLaunched").size(), 3u);
    // Fail comes with the last landing, not before: the third shot is still checked.
    const auto landed = Events(lines, "BallStopped");
    ASSERT_EQ(landed.size(), 3u);
    for (const Json& l : lines)
        if (l["type"] == "status" && l["to"] == "Fail") {
            // The two may share a frame, hence not strictly later. The order check above already
            // ensures that such a status record exists, so the loop cannot pass by finding none.
            EXPECT_GE(l["frame"].get<int64_t>(), landed.back()["frame"].get<int64_t>());
        }

    const Json& final = lines.back();
    EXPECT_EQ(final["status"], "Fail");
    EXPECT_EQ(final["moves"], 0);
    EXPECT_GT(final["targets"]["RedBalls"].get<int>(), 0);
    EXPECT_EQ(final["lives"], 4) << "the life spent on entry stays spent";
    // The three shot balls hang under the four rows of the record.
    ASSERT_EQ(final["grid"].size(), 6u);
    // The top row still reads as in the record: the shots left no gap in it.
    EXPECT_EQ(final["grid"][0], "012012012");
}

TEST(PlaySim, ASwapExchangesTheBallsWithoutShooting) {
    // Two shots, once straight away and once after a swap: the swapped run shoots the same two
    // balls the other way round, and the swap itself launches nothing.
    const std::string shoot = "until Play 5\nwait 1.5\nshoot 0 5\nwait 2.5\nshoot 0 5\nwait 1\n";
    // Same as the other script except for the swap and its wait, so the launches can be compared
    // pairwise.
    const std::string swap =
        "until Play 5\nwait 1.5\nswap\nwait 1\nshoot 0 5\nwait 2.5\nshoot 0 5\nwait 1\n";
    int differing = 0;
    for (uint64_t seed : {1, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SimOptions plain = Options(shoot, seed);
        plain.levelFile = kFixtures + "Level_92.json";
        SimOptions swapped = Options(swap, seed);
        swapped.levelFile = kFixtures + "Level_92.json";
        const auto a = Events(Lines(RunToText(plain)), "BallLaunched");
        const auto b = Events(Lines(RunToText(swapped)), "BallLaunched");
        ASSERT_EQ(a.size(), 2u);
        ASSERT_EQ(b.size(), 2u);
        // The first launch of one run is the second of the other: balls A then B become B then A.
        EXPECT_EQ(b[0]["ball"], a[1]["ball"]);
        EXPECT_EQ(b[1]["ball"], a[0]["ball"]);
        // The swap's press and the second of waiting come before the first launch.
        EXPECT_GT(b[0]["t"].get<double>(), a[0]["t"].get<double>() + 0.9);
        // Two equal balls would pass the crossed check even if the swap did nothing, so at least
        // one seed has to draw different ones.
        differing += a[0]["ball"] != a[1]["ball"] ? 1 : 0;
    }
    EXPECT_GT(differing, 0) << "a seed that gives two different balls";
}

// The record's cells as the final line writes them: a colour digit, '#' for other kinds,
// '.' for none; '?' for a random cell.
std::vector<std::string> RecordRows(const Json& level) {
    const int sizeX = level["sizeX"], sizeY = level["sizeY"];
    std::vector<std::string> rows;
    for (int r = 0; r < sizeY; ++r) {
        std::string row;
        // Even rows are one cell shorter, but the record still stores sizeX cells for each row.
        // With sizeX 10, row 0 reads cells 0 to 8, cell 9 is skipped, and row 1 starts at 10.
        const int width = r % 2 == 0 ? sizeX - 1 : sizeX;
        for (int c = 0; c < width; ++c) {
            const Json& cell = level["Blocks"][static_cast<size_t>(c + r * sizeX)];
            // A cell without an element, or an element without a Template, gives an empty string
            // and so a dot.
            std::string t = cell.contains("levelElement")
                                ? cell["levelElement"].value("Template", std::string())
                                : std::string();
            if (t.empty())
                row += '.';
            else if (t == "1RandomBall")
                row += '?';
            else if (t.size() == 6 && t.rfind("Ball ", 0) == 0)
                row += t[5];
            else
                row += '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PlaySim, TheGridAtTheStartMatchesTheLevelRecordCellForCell) {
    for (int number : {1, 2, 8}) {
        SCOPED_TRACE("level " + std::to_string(number));
        std::ifstream in(std::string(HEXPOP_CONTENT_DIR) + "/Levels/Level_" +
                         std::to_string(number) + ".json");
        const Json record = Json::parse(in);
        SimOptions o = Options("until Play 5\n");
        o.level = number;
        const auto lines = Lines(RunToText(o));
        const Json& final = lines.back();
        // A level with a tutorial starts in it; one without starts straight in play.
        EXPECT_EQ(final["status"], record.contains("tutorial") ? "Tutorial" : "Play");
        const auto expected = RecordRows(record);
        ASSERT_EQ(final["grid"].size(), expected.size());
        std::set<char> enabled;
        for (size_t i = 0; i < record["randomBallColors"].size(); ++i)
            if (record["randomBallColors"][i].get<bool>()) enabled.insert(char('0' + i));
        int randoms = 0;
        for (size_t r = 0; r < expected.size(); ++r) {
            const std::string got = final["grid"][r];
            ASSERT_EQ(got.size(), expected[r].size()) << "row " << r;
            for (size_t c = 0; c < got.size(); ++c) {
                if (expected[r][c] == '?') {
                    ++randoms;
                    EXPECT_TRUE(enabled.count(got[c]))
                        << "row " << r << " col " << c << ": " << got[c];
                } else {
                    EXPECT_EQ(got[c], expected[r][c]) << "row " << r << " col " << c;
                }
            }
        }
        if (number != 1) {
            EXPECT_GT(randoms, 0) << "the level has random cells";
        }
        EXPECT_EQ(final["moves"], record["moves"]);
        EXPECT_EQ(final["score"], 0);
    }
}

}  // namespace

// Plays every shipped level with seeded random shots through the headless driver and checks
// what must hold however the game is played: no error lines, an end (or a reported cap),
// moves never below zero, a score that never falls, landings inside the grid, and runs that
// replay byte for byte.
//
// HEXPOP_SOAK_SEEDS and HEXPOP_SOAK_SHOTS widen the run (more seeds, more shots a level).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"

namespace {

using Json = nlohmann::ordered_json;
using hexpop::app::RunSim;
using hexpop::app::SimOptions;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::max(1, std::atoi(v));
}

// A tiny generator of its own, so scripts are the same on every standard library.
class Mix {
public:
    explicit Mix(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [lo, hi), to a hundredth.
    float Range(float lo, float hi) {
        const int steps = static_cast<int>((hi - lo) * 100.0f);
        return lo + static_cast<float>(Next() % static_cast<uint64_t>(steps)) / 100.0f;
    }
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

private:
    uint64_t state_;
};

// Shots at points spread over the field above the launcher (which sits near y = -10), each
// followed by a wait long enough for the flight, the pops and the falls; now and then a swap.
std::string RandomScript(uint64_t seed, int shots) {
    Mix mix(seed);
    std::ostringstream s;
    s << "until Play 10\nwait 0.5\n";
    for (int i = 0; i < shots; ++i) {
        if (mix.Chance(12)) s << "swap\nwait 0.4\n";
        s << "shoot " << mix.Range(-6.5f, 6.5f) << ' ' << mix.Range(-8.5f, 9.0f) << '\n';
        s << "wait " << mix.Range(2.2f, 3.2f) << '\n';
    }
    s << "wait 3\n";
    return s.str();
}

std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(Json::parse(line));
    return out;
}

std::vector<int> LevelNumbers() {
    std::vector<int> out;
    const std::filesystem::path dir = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Levels";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level_", 0) == 0 && entry.path().extension() == ".json")
            out.push_back(std::atoi(name.c_str() + 6));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Warnings a random player is expected to cause; anything else is a fault to look at.
bool HarmlessWarning(const std::string& text) {
    (void)text;
    return false;
}

struct Outcome {
    std::string status;  // how the level ended: Win, Fail, or the status at the cap
    int launches = 0;
    int stops = 0;
    float seconds = 0;
    std::vector<std::string> later;  // problems after the level was left (other screens)
};

// Checks one run's lines up to the end of the level (the first scene change after Win or
// Fail; random shots on later screens may start a level again); returns what it came to.
Outcome Check(const std::vector<Json>& lines, int sizeX) {
    Outcome o;
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return o;
    const Json& final = lines.back();
    if (final["type"] != "final") {
        ADD_FAILURE() << "the run has no final line; the last is " << final.dump();
        return o;
    }
    o.status = final.value("status", std::string());
    o.seconds = final["t"].get<float>();

    int lastScore = 0;
    bool ended = false, left = false;
    for (const Json& l : lines) {
        const std::string type = l["type"];
        if (type == "final") break;
        if (type == "status" && !ended && (l["to"] == "Win" || l["to"] == "Fail")) {
            ended = true;
            o.status = l["to"];
            o.seconds = l["t"].get<float>();
        }
        if (type == "scene" && ended) left = true;
        if (type == "log") {
            const std::string text = l["text"];
            const bool problem = l["level"] == "error" || !HarmlessWarning(text);
            if (problem && left)
                o.later.push_back(l.dump());
            else if (problem)
                ADD_FAILURE() << l["level"].get<std::string>() << " line: " << l.dump();
        }
        if (left) continue;
        if (l.contains("moves")) {
            EXPECT_GE(l["moves"].get<int>(), 0) << l.dump();
        }
        if (l.contains("score")) {
            const int score = l["score"];
            EXPECT_GE(score, lastScore) << "the score went down: " << l.dump();
            lastScore = std::max(lastScore, score);
        }
        if (type != "event") continue;
        if (l["name"] == "BallLaunched") ++o.launches;
        if (l["name"] != "BallStopped") continue;
        ++o.stops;
        if (!l.contains("ballSlot")) {
            ADD_FAILURE() << "a landing without its slot: " << l.dump();
            continue;
        }
        // "-1,-1": the ball found no free slot (or the level was already won) and fell away.
        if (l["ballSlot"] == "-1,-1") continue;
        // Rows alternate between sizeX - 1 and sizeX slots; balls may hang below the record's
        // rows.
        int x = -1, y = -1;
        char comma = 0;
        std::istringstream slot(l["ballSlot"].get<std::string>());
        slot >> x >> comma >> y;
        const int width = y % 2 == 0 ? sizeX - 1 : sizeX;
        EXPECT_TRUE(y >= 0 && x >= 0 && x < width) << "landing outside the grid: " << l.dump();
    }
    return o;
}

int LevelWidth(int level) {
    std::ifstream in(std::string(HEXPOP_CONTENT_DIR) + "/Levels/Level_" + std::to_string(level) +
                     ".json");
    return Json::parse(in).value("sizeX", 0);
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomShotsEndTheLevelCleanlyAndReplayByteForByte) {
    const int level = GetParam();
    const int seeds = EnvInt("HEXPOP_SOAK_SEEDS", 2);
    const int shots = EnvInt("HEXPOP_SOAK_SHOTS", 24);
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        SimOptions options;
        options.game.common.contentDir = HEXPOP_CONTENT_DIR;
        options.game.seed = static_cast<uint64_t>(seed);
        options.level = level;
        options.script = RandomScript(static_cast<uint64_t>(seed * 1000 + level), shots);
        std::ostringstream first, second;
        ASSERT_EQ(RunSim(options, first), 0);
        const Outcome o = Check(Lines(first.str()), LevelWidth(level));
        // Replays cost a run each: the first seed of every level is replayed.
        if (seed == 1) {
            ASSERT_EQ(RunSim(options, second), 0);
            EXPECT_TRUE(first.str() == second.str()) << "the replay differs";
        }
        std::cout << "[ soak ] level " << level << " seed " << seed << ": " << o.status << " after "
                  << o.launches << " launches, " << o.stops << " landings, " << o.seconds << " s"
                  << (o.status == "Win" || o.status == "Fail" ? "" : " (shot cap reached)") << '\n';
        // HEXPOP_SOAK_DUMP=DIR keeps each run's script and lines, to replay with hexpop sim.
        if (const char* dir = std::getenv("HEXPOP_SOAK_DUMP")) {
            const std::string base = std::string(dir) + "/level" + std::to_string(level) + "-seed" +
                                     std::to_string(seed);
            std::ofstream(base + ".script") << options.script;
            std::ofstream(base + ".jsonl") << first.str();
            if (!second.str().empty()) std::ofstream(base + ".replay.jsonl") << second.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Soak, ::testing::ValuesIn(LevelNumbers()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace

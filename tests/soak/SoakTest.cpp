// Plays every shipped level with seeded random shots through the headless driver and checks
// what must hold however the game is played: no error lines, an end (or a reported cap),
// moves never below zero, a score that never falls, landings inside the grid, and runs that
// replay byte for byte. Two players: one waits for each shot to settle, the other taps as
// fast as a finger does, with shots still flying and popping, and every one of its games
// must reach its end menu.
//
// HEXPOP_SOAK_SEEDS and HEXPOP_SOAK_SHOTS widen the settling player's run (more seeds, more
// shots a level), HEXPOP_SOAK_TAPPING_SEEDS the tapping player's.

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
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"
#include "game/ui/PopupTemplates.h"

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

// The tapping player's cadence: a tap (down, a short drag, up) every 0.8 s.
constexpr float kTapSeconds = 0.8f;

// Taps anywhere over the field, the launcher's side included, each one 0.8 s after the last
// whatever the shot before is doing; now and then a swap. The run ends at the end menu. The
// taps are placed in the view, below the head-up display, wherever the field has scrolled:
// the display's pause button would stop the game.
std::string TappingScript(uint64_t seed, int taps) {
    Mix mix(seed);
    std::ostringstream s;
    s << "stop-on MenuWin PreFail PreFailTime\nuntil Play 10\nwait 0.5\n";
    // Three frames of touch, then the rest of the cadence.
    const float pause = kTapSeconds - 3.0f / 60.0f;
    for (int i = 0; i < taps; ++i) {
        if (mix.Chance(6)) s << "swap\nwait " << pause << '\n';
        const float x = mix.Range(-6.9f, 6.9f), y = mix.Range(-8.0f, 9.0f);
        const float dx = mix.Range(-0.5f, 0.5f), dy = mix.Range(-0.5f, 0.5f);
        s << "touch down " << x << ' ' << y << " view\ntouch move " << x + dx << ' ' << y + dy
          << " view\ntouch up " << x + dx << ' ' << y + dy << " view\nwait " << pause << '\n';
    }
    s << "wait 120\n";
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

// A popup the game opens whose screen is still to be built (a random player who fails and
// taps the continue offer until the coins run out reaches the coin shop); once it is built
// its line counts as a fault again.
bool PopupStillToBuild(const std::string& text) {
    for (std::string_view name : hexpop::kPopupsStillToBuild)
        if (text.rfind("Popup template not found for " + std::string(name) + ":", 0) == 0)
            return true;
    return false;
}

struct Outcome {
    std::string status;  // how the level ended: Win, Fail, or the status at the cap
    int launches = 0;
    int stops = 0;
    int drops = 0;  // landings that found no free slot and fell away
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
            const bool problem =
                l["level"] == "error" ? !PopupStillToBuild(text) : !HarmlessWarning(text);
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
        if (l["ballSlot"] == "-1,-1") {
            ++o.drops;
            continue;
        }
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

Json LevelRecord(int level) {
    std::ifstream in(std::string(HEXPOP_CONTENT_DIR) + "/Levels/Level_" + std::to_string(level) +
                     ".json");
    return Json::parse(in);
}

int LevelWidth(int level) {
    return LevelRecord(level).value("sizeX", 0);
}

SimOptions LevelRun(int level, int seed, std::string script) {
    SimOptions options;
    options.game.common.contentDir = HEXPOP_CONTENT_DIR;
    options.game.seed = static_cast<uint64_t>(seed);
    options.level = level;
    options.script = std::move(script);
    return options;
}

// One run's lines; with replay, the run is made twice and must give the same bytes (replays
// cost a run each: the soaks replay the first seed of every level).
std::string RunChecked(const SimOptions& options, std::string* replay = nullptr) {
    std::ostringstream out;
    EXPECT_EQ(RunSim(options, out), 0);
    if (replay) {
        std::ostringstream again;
        EXPECT_EQ(RunSim(options, again), 0);
        *replay = again.str();
        EXPECT_TRUE(out.str() == *replay) << "the replay differs";
    }
    return out.str();
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomShotsEndTheLevelCleanlyAndReplayByteForByte) {
    const int level = GetParam();
    const int seeds = EnvInt("HEXPOP_SOAK_SEEDS", 2);
    const int shots = EnvInt("HEXPOP_SOAK_SHOTS", 24);
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        const SimOptions options =
            LevelRun(level, seed, RandomScript(static_cast<uint64_t>(seed * 1000 + level), shots));
        std::string replay;
        const std::string first = RunChecked(options, seed == 1 ? &replay : nullptr);
        const Outcome o = Check(Lines(first), LevelWidth(level));
        std::cout << "[ soak ] level " << level << " seed " << seed << ": " << o.status << " after "
                  << o.launches << " launches, " << o.stops << " landings, " << o.seconds << " s"
                  << (o.status == "Win" || o.status == "Fail" ? "" : " (shot cap reached)") << '\n';
        // HEXPOP_SOAK_DUMP=DIR keeps each run's script and lines, to replay with hexpop sim.
        if (const char* dir = std::getenv("HEXPOP_SOAK_DUMP")) {
            const std::string base = std::string(dir) + "/level" + std::to_string(level) + "-seed" +
                                     std::to_string(seed);
            std::ofstream(base + ".script") << options.script;
            std::ofstream(base + ".jsonl") << first;
            if (!replay.empty()) std::ofstream(base + ".replay.jsonl") << replay;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Soak, ::testing::ValuesIn(LevelNumbers()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

// How long the end menu may take after the level is decided: the win celebration's wait, the
// field's drop, the banner and the remaining moves fired off, or the pre-fail offer.
constexpr float kEndMenuSeconds = 45;

class Tapping : public ::testing::TestWithParam<int> {};

TEST_P(Tapping, FastTapsEndEveryGameInItsEndMenu) {
    const int level = GetParam();
    const int seeds = EnvInt("HEXPOP_SOAK_TAPPING_SEEDS", 8);
    const Json record = LevelRecord(level);
    // Enough taps to spend every move, or every second of a time level.
    const int moves = record.value("moves", 30);
    const int taps = static_cast<int>(static_cast<float>(moves) / kTapSeconds) + 10;
    const float decided = 10.5f + static_cast<float>(taps) * (kTapSeconds + 0.05f);
    std::map<std::string, int> ends;
    float slowestMenu = 0;
    int drops = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        SimOptions options =
            LevelRun(level, seed, TappingScript(static_cast<uint64_t>(seed * 7919 + level), taps));
        options.maxSeconds = decided + kEndMenuSeconds;
        std::string replay;
        const std::string out = RunChecked(options, seed == 1 ? &replay : nullptr);
        const std::vector<Json> lines = Lines(out);
        const Outcome o = Check(lines, record.value("sizeX", 0));
        // The run stops at the end menu: it is the line before the final one.
        std::string menu;
        float menuAt = 0;
        if (lines.size() >= 2 && lines[lines.size() - 2]["type"] == "popup") {
            menu = lines[lines.size() - 2]["name"];
            menuAt = lines[lines.size() - 2]["t"].get<float>();
        }
        const bool won = o.status == "Win";
        // A time level's continue offer is its own kind of offer.
        const bool endMenu = won ? menu == "MenuWin" : menu == "PreFail" || menu == "PreFailTime";
        if (o.status != "Win" && o.status != "Fail") {
            ADD_FAILURE() << "the level was not decided within " << decided << " s: " << o.status;
        } else if (!endMenu) {
            ADD_FAILURE() << o.status << " at " << o.seconds << " s, but no "
                          << (won ? "MenuWin" : "PreFail") << " within " << kEndMenuSeconds
                          << " s; the run ended with " << lines.back().dump();
        } else {
            slowestMenu = std::max(slowestMenu, menuAt - o.seconds);
        }
        ++ends[o.status];
        drops += o.drops;
        if (const char* dir = std::getenv("HEXPOP_SOAK_DUMP")) {
            const std::string base = std::string(dir) + "/tapping-level" + std::to_string(level) +
                                     "-seed" + std::to_string(seed);
            std::ofstream(base + ".script") << options.script;
            std::ofstream(base + ".jsonl") << out;
        }
    }
    std::cout << "[ tapping ] level " << level << ": " << seeds << " games,";
    for (const auto& [status, count] : ends) std::cout << ' ' << count << ' ' << status;
    std::cout << "; the end menu at most " << slowestMenu << " s after the end; " << drops
              << " balls found no slot and fell\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, Tapping, ::testing::ValuesIn(LevelNumbers()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace

/*
 * Replays stored fuzz seeds, cut short at regular steps, through three parsing functions; no
 * parsed result is checked, as getting through the calls is the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzParse.h"
#include "fuzz/FuzzRequest.h"

namespace {

// Binary mode keeps the bytes of a seed exactly as stored.
std::vector<std::string> Seeds(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& entry :
         std::filesystem::directory_iterator(std::string(HEXPOP_FUZZ_CORPUS) + "/" + folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out.push_back(text.str());
    }
    return out;
}

// Every seed of the folder, and every cut of it at the step, through the target's function.
void Replay(const std::string& folder, size_t step, void (*target)(std::string_view)) {
    auto seeds = Seeds(folder);
    // Without this an empty folder would pass with nothing replayed.
    ASSERT_GE(seeds.size(), 4u) << folder;
    // The first cut is 0, so empty input is tried too. The target's view points into a temporary
    // string that lives just until the call returns.
    for (auto& seed : seeds)
        for (size_t cut = 0; cut <= seed.size(); cut += step) target(seed.substr(0, cut));
}

TEST(FuzzReplay, GameServerSeedsAndTheirCutsParseWithoutCrashing) {
    Replay("gameserver", 7, hexpop::fuzz::ParseGameServerAnswer);
}

TEST(FuzzReplay, PayCenterSeedsAndTheirCutsParseWithoutCrashing) {
    Replay("paycenter", 5, hexpop::fuzz::ParsePayCenterAnswer);
}

TEST(FuzzReplay, RequestSeedsAndTheirCutsAreReadWithoutCrashing) {
    Replay("request", 5, hexpop::fuzz::ReadRequest);
}

}  // namespace

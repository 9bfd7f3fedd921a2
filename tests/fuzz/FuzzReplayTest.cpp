/*
 * Replays stored server answers through the two fuzz parsers, whole folders at a time and cut at
 * many lengths, where a test passes if no parser call crashes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzParse.h"

namespace {

// Reads each entry of the folder in binary mode, so the bytes reach the parser unchanged.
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

TEST(FuzzReplay, GameServerSeedsAndTheirCutsParseWithoutCrashing) {
    auto seeds = Seeds("game");
    // Guards against an empty folder, with which the loop would test nothing and still pass.
    ASSERT_GE(seeds.size(), 5u);
    for (auto& seed : seeds)
        for (size_t cut = 0; cut <= seed.size(); cut += 7)
            hexpop::fuzz::ParseGameServerAnswer(seed.substr(0, cut));
}

TEST(FuzzReplay, PayCenterSeedsAndTheirCutsParseWithoutCrashing) {
    auto seeds = Seeds("paycenter");
    ASSERT_GE(seeds.size(), 4u);
    // A 12-byte seed is parsed at lengths 0, 5 and 10, so tokens get broken off in the middle.
    for (auto& seed : seeds)
        for (size_t cut = 0; cut <= seed.size(); cut += 5)
            hexpop::fuzz::ParsePayCenterAnswer(seed.substr(0, cut));
}

}  // namespace

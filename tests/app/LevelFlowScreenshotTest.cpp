#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Png.h"
#include "engine/render/Presentation.h"
#include "game/popup/MenuManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/MenuPlay.h"
#include "tests/app/SimTestSupport.h"
#include "tests/support/GoldenImage.h"

namespace {

namespace fs = std::filesystem;

const std::string kGoldenDir = std::string(HEXPOP_SOURCE_DIR) + "/tests/app/golden/";

// Popups carry much text: hinting may move a channel by 6 on a few more pixels.
void ExpectMatchesGolden(const std::string& picture, const std::string& name) {
    hx::Image img;
    ASSERT_TRUE(hx::LoadPng(picture, img)) << picture;
    hexpop::testsupport::ExpectMatchesGolden(img, kGoldenDir, name,
                                             {.channel = 6, .pixelsPerMiss = 300});
}

// Plays a script on a level record and takes one picture at `at` seconds.
void Shoot(const std::string& levelFile, const std::string& script, float at,
           const std::string& picture) {
    hexpop::app::SimOptions o = simtest::Options(script);
    o.levelFile = levelFile;
    o.screenshots = {{at, picture}};
    fs::remove(picture);
    const auto lines = simtest::Lines(simtest::RunToText(o));
    bool taken = false;
    for (const auto& l : lines) taken |= l["type"] == "screenshot" && l["ok"] == true;
    ASSERT_TRUE(taken) << "no picture at " << at << " s";
}

std::string Temp(const std::string& name) {
    return testing::TempDir() + "levelflow_" + name;
}

// Level 91 (one red shot clears it, scoring 310) with star scores that make that two stars.
std::string TwoStarLevel() {
    std::ifstream in(simtest::kFixtures + "Level_91.json");
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in);
    level["stars"] = {150, 300, 600};
    const std::string path = Temp("two_stars.json");
    std::ofstream(path) << level.dump();
    return path;
}

const std::string kLevelOne = std::string(HEXPOP_CONTENT_DIR) + "/Levels/Level_1.json";

// Level 1 opens its tutorial: the screen darkened but for the red balls, the two balls in the
// launcher, the character and the targets, the message and the hand on the middle red ball.
TEST(LevelFlowScreens, TheTutorialOfTheFirstLevel) {
    const std::string picture = Temp("tutorial.png");
    Shoot(kLevelOne, "until Play 5\nwait 2\n", 3.5f, picture);
    ExpectMatchesGolden(picture, "tutorial_level_one.png");
}

// The first shot ends the tutorial.
const std::string kAfterTutorial = "until Play 5\nwait 1.5\nshoot 0 5\nwait 2.5\n";

TEST(LevelFlowScreens, TheHeadUpDisplayDuringPlayWithTheCharacter) {
    const std::string picture = Temp("hud.png");
    Shoot(kLevelOne, kAfterTutorial + "wait 1\n", 6.5f, picture);
    ExpectMatchesGolden(picture, "hud.png");
}

TEST(LevelFlowScreens, ThePauseMenuOverTheLevel) {
    const std::string picture = Temp("pause.png");
    Shoot(kLevelOne, kAfterTutorial + "press GameUIManager.pauseButton\nwait 3\n", 8.5f, picture);
    ExpectMatchesGolden(picture, "pause_menu.png");
}

TEST(LevelFlowScreens, TheWinMenuWithTwoStars) {
    const std::string picture = Temp("win.png");
    Shoot(TwoStarLevel(), "until Play 5\nwait 1.5\nshoot 0 5\nuntil MenuWin 30\nwait 4\n", 13,
          picture);
    ExpectMatchesGolden(picture, "win_two_stars.png");
}

TEST(LevelFlowScreens, TheContinueOfferWithTheCoinBalance) {
    const std::string picture = Temp("offer.png");
    Shoot(simtest::kFixtures + "Level_92.json",
          "until Play 5\nwait 1.5\nshoot -6 0\nwait 3\nshoot 6 0\nwait 3\nshoot -6 0\n"
          "until PreFail 10\nwait 2\n",
          12, picture);
    ExpectMatchesGolden(picture, "continue_offer.png");
}

// The play menu as a level pin opens it on the map.
TEST(LevelFlowScreens, ThePlayMenuOfTheChosenLevel) {
    auto engine = simtest::StartAtMap();
    ASSERT_EQ(engine->scenes().GetActiveScene().name, "map");
    engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, 2);
    ASSERT_TRUE(hexpop::MenuManager::instance()->ShowPopup<hexpop::MenuPlay>().As());
    engine->Step(90);
    const std::string picture = Temp("play.png");
    ASSERT_TRUE(hx::RenderScreenshot(*engine, picture));
    ExpectMatchesGolden(picture, "play_menu.png");
}

}  // namespace

/*
 * Checks the popups that end a level in two ways. The first group feeds a text script to a
 * simulated run of the game and reads the outcome from the resulting JSON lines: the order of
 * events from the whole list, the totals from the last line. The second group opens popups through
 * the menu manager without playing a level, setting score, coins and level by hand. There the
 * fixture's own level serves as the current one, and time moves when a test steps the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/clearing/ScoreManager.h"
#include "game/levels/Level.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PreFail.h"
#include "game/ui/PreFailTime.h"
#include "tests/app/SimTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using hexpop::EPopupResult;
using hexpop::EStatus;
using hexpop::EventManager;
using hexpop::GameManager;
using hexpop::Level;
using hexpop::MenuManager;
using hexpop::MenuWin;
using hexpop::PreFail;
using hexpop::app::RunSim;
using hexpop::app::SimOptions;

using simtest::InOrder;
using simtest::kFixtures;

// ---- Scripted runs of the real game ----------------------------------------------------

std::vector<Json> RunLevel(const std::string& fixture, const std::string& script) {
    SimOptions o = simtest::Options(script);
    o.levelFile = kFixtures + fixture;
    return simtest::Lines(simtest::RunToText(o));
}

// "status:Play", "scene:game", "popup:show:PreFail", "event:BallLaunched", "log:...", ...
std::vector<std::string> Steps(const std::vector<Json>& lines) {
    return simtest::Steps(lines, true);
}

std::string Dump(const std::vector<std::string>& steps) {
    std::string out;
    // ItemDestroyed lines are left out of the failure message only; the order check still sees the
    // full list.
    for (const auto& s : steps)
        if (s.rfind("event:ItemDestroyed", 0) != 0) out += s + "\n";
    return out;
}

// Level 92: three moves, forty red balls asked for; three shots fail it.
const std::string kToFail =
    "until Play 5\nwait 1.5\nshoot -6 0\nwait 3\nshoot 6 0\nwait 3\nshoot -6 0\n"
    "until PreFail 10\nwait 1\n";

TEST(LevelEndPopups, PaidContinueTakesTheCoinsAddsMovesAndPlayGoesOn) {
    // The run starts with 200 coins and fails with no moves left. Continue takes 30, leaving 170,
    // and adds 5 moves, of which the last shot uses one, leaving 4.
    const auto lines =
        RunLevel("Level_92.json", kToFail +
                                      "tap PopupCanvas/PreFail/Content/Panel/Continue\n"
                                      "wait 3\nshoot 0 5\nwait 2\n");
    const auto steps = Steps(lines);
    EXPECT_TRUE(InOrder(steps, {"status:Fail", "popup:show:PreFail", "popup:close:PreFail",
                                "status:Play", "event:BallLaunched"}))
        << Dump(steps);
    EXPECT_FALSE(InOrder(steps, {"popup:show:MenuFail"}));
    const Json& final = lines.back();
    EXPECT_EQ(final["status"], "Play");
    EXPECT_EQ(final["coins"], 200 - 30) << "the continue price is spent once";
    EXPECT_EQ(final["moves"], 5 - 1) << "five moves added, one of them shot";
    EXPECT_EQ(final["scene"], "game");
}

TEST(LevelEndPopups, RefusedOfferOpensTheFailMenuAndTryAgainReloadsTheLevel) {
    const auto lines =
        RunLevel("Level_92.json", kToFail +
                                      "tap PopupCanvas/PreFail/Content/Panel/Close\n"
                                      "until MenuFail 5\nwait 1\n"
                                      "tap PopupCanvas/MenuFail/Content/Panel/Again\n"
                                      "until Play 10\nwait 0.5\n");
    const auto steps = Steps(lines);
    EXPECT_TRUE(InOrder(
        steps, {"status:Fail", "popup:show:PreFail", "popup:close:PreFail", "popup:show:MenuFail",
                "popup:close:MenuFail", "status:Loading", "scene:game", "event:LevelLoaded",
                "popup:show:PrePlayBanner", "status:Play"}))
        << Dump(steps);
    const Json& final = lines.back();
    EXPECT_EQ(final["coins"], 200) << "refusing costs nothing";
    EXPECT_EQ(final["moves"], 3) << "the level starts over with its own moves";
    // Two starts, the first and the try again, take two of the five lives.
    EXPECT_EQ(final["lives"], 3) << "each start spends a life";
    // A step that begins with log: is a logged message, so the loop demands a run without one.
    for (const auto& s : steps) EXPECT_EQ(s.rfind("log:", 0), std::string::npos) << s;
}

TEST(LevelEndPopups, FailMenuCloseGoesToTheMap) {
    const auto lines =
        RunLevel("Level_92.json", kToFail +
                                      "tap PopupCanvas/PreFail/Content/Panel/Close\n"
                                      "until MenuFail 5\nwait 1\n"
                                      "tap PopupCanvas/MenuFail/Content/Panel/Close\n"
                                      "until map 5\n");
    const auto steps = Steps(lines);
    EXPECT_TRUE(InOrder(steps, {"popup:show:MenuFail", "popup:close:MenuFail", "scene:map"}))
        << Dump(steps);
    EXPECT_EQ(lines.back()["scene"], "map");
}

TEST(LevelEndPopups, TheBackKeyRefusesTheOfferLikeItsCloseButton) {
    // kToFail ends with the offer open and a second waited, so the key reaches an open popup. The
    // unchanged 200 coins show that the key refused the offer and did not pay for it.
    const auto lines = RunLevel("Level_92.json", kToFail + "key escape\nuntil MenuFail 5\n");
    const auto steps = Steps(lines);
    EXPECT_TRUE(
        InOrder(steps, {"popup:show:PreFail", "popup:close:PreFail", "popup:show:MenuFail"}))
        << Dump(steps);
    EXPECT_EQ(lines.back()["coins"], 200);
}

TEST(LevelEndPopups, AWinEndsInTheWinMenuWhoseContinueLeadsToTheMap) {
    // Level 91: one red shot clears the field.
    const auto lines = RunLevel("Level_91.json",
                                "until Play 5\nwait 1.5\nshoot 0 5\nuntil MenuWin 30\nwait 3\n"
                                "tap PopupCanvas/MenuWin/Content/Panel/Play\nuntil map 5\n");
    const auto steps = Steps(lines);
    EXPECT_TRUE(InOrder(steps, {"status:Win", "popup:show:PreWinBanner", "popup:close:PreWinBanner",
                                "popup:show:MenuWin", "popup:close:MenuWin", "scene:map"}))
        << Dump(steps);
    for (const auto& s : steps)
        EXPECT_EQ(s.find("Popup template not found for MenuWin"), std::string::npos) << s;
}

// ---- The popups on a running game, without a level played ------------------------------

class PopupGame : public ::testing::Test {
protected:
    void SetUp() override { Start(HEXPOP_CONTENT_DIR); }

    void Start(const std::string& contentDir) {
        // A test can call Start again to run the game on another content folder, resetting the
        // engine first so that two games do not overlap.
        engine = simtest::StartGame(contentDir);
        // The hook hands out the address of the fixture's level, so a test changes the current
        // level by writing to its fields, with no level loaded.
        hexpop::GameHooks::Get().currentLevel = [this] { return &level; };
        engine->Step(2);
    }

    void Seconds(float s) { engine->Step(static_cast<int>(s * 60)); }
    GameManager& Game() { return *GameManager::instance(); }
    MenuManager& Menus() { return *MenuManager::instance(); }

    std::unique_ptr<hx::Engine> engine;
    Level level;
};

TEST_F(PopupGame, OfferNamesMovesOrSecondsAndThePrice) {
    struct Case {
        hexpop::ELevelMode mode;
        const char* text;
        const char* amount;
    } cases[] = {
        {hexpop::ELevelMode::Moves, "Continue with <color=#FFFF70>+5</color> bubbles?", "+5"},
        {hexpop::ELevelMode::Time, "Continue with <color=#FFFF70>+30</color> seconds extra?",
         "+30"},
    };
    for (const Case& c : cases) {
        // The mode is set before the popup is shown, because the texts are checked straight after
        // that, with no step in between.
        level.levelMode = c.mode;
        // Time levels have a template of their own: the same offer as PreFailTime.
        PreFail* offer = c.mode == hexpop::ELevelMode::Time
                             ? Menus().ShowPopup<hexpop::PreFailTime>().As()
                             : Menus().ShowPopup<PreFail>().As();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->amountMovesText->text(), c.text);
        ASSERT_GE(offer->amoutMoves.size(), 2u);
        EXPECT_EQ(offer->amoutMoves[0]->text(), c.amount);
        EXPECT_EQ(offer->amoutMoves[1]->text(), c.amount);
        EXPECT_EQ(offer->priceText->text(), "30");
        offer->Close();
        Seconds(1);
    }
}

TEST_F(PopupGame, ContinueWithoutEnoughCoinsKeepsTheOfferOpenAndSpendsNothing) {
    level.levelMode = hexpop::ELevelMode::Moves;
    // One coin short of the price of 30.
    Game().coins->Set(29);
    int closes = 0;
    // Starts as a value other than the expected Continue, so the last check fails if the close
    // action is never called.
    EPopupResult got = EPopupResult::Yes;
    PreFail* offer = Menus()
                         .ShowPopup<PreFail>(nullptr,
                                             [&](EPopupResult r) {
                                                 ++closes;
                                                 got = r;
                                             })
                         .As();
    ASSERT_NE(offer, nullptr);
    Seconds(0.5f);
    offer->continueButton->Click();
    Seconds(1);
    EXPECT_EQ(Game().coins->Resource, 29);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Menus().GetPopupOpened<PreFail>().As(), offer) << "the offer stays open";
    EXPECT_TRUE(Menus().GetPopupOpened<hexpop::CoinsShop>()) << "the coin shop opens over it";
    // The check above does not end the test when it fails, so the shop is closed only if it is
    // there.
    if (auto shop = Menus().GetPopupOpened<hexpop::CoinsShop>()) shop->Close();

    // After buying (the button's cooldown over), continue spends the price once, however often
    // it is tapped.
    Game().coins->Set(100);
    Seconds(1.5f);
    offer->continueButton->Click();
    // The second tap comes before the engine has stepped. 100 coins must become 70 and not 40, and
    // the close action must run once.
    offer->continueButton->Click();
    Seconds(1);
    EXPECT_EQ(Game().coins->Resource, 70);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(got, EPopupResult::Continue);
}

TEST_F(PopupGame, WinMenuLightsOneStarPerThresholdTheScoreReached) {
    auto* scores = hx::GameObject::Create("Score")->AddComponent<hexpop::ScoreManager>();
    // A star is earned on reaching its threshold: 99 earns none, 100 earns one, 290 earns two.
    level.stars = {100, 200, 300};
    struct Case {
        int score;
        int stars;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {290, 2}, {300, 3}, {5000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        scores->score = c.score;
        MenuWin* menu = Menus().ShowPopup<MenuWin>().As();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->scoreText->text(), std::to_string(c.score));
        ASSERT_EQ(menu->stars.size(), 3u);
        for (auto& star : menu->stars) EXPECT_FALSE(star->activeSelf()) << "dark until shown";
        // Show, three stars and three glitters 0.3 s apart, the last star's pop.
        Seconds(3);
        EXPECT_TRUE(menu->IsIdle());
        int lit = 0;
        for (size_t i = 0; i < 3; ++i)
            if (menu->stars[i]->activeSelf()) {
                // lit counts the stars found so far and equals i as long as there is no gap; with
                // star 0 dark and star 1 lit, 1 would be compared with 0.
                EXPECT_EQ(static_cast<int>(i), lit) << "stars light in order";
                ++lit;
            }
        EXPECT_EQ(lit, c.stars);
        EXPECT_EQ(MenuWin::StarsFor(c.score, level.stars), c.stars);
        // The glitters all come on whatever the number of stars, even at a score of 0.
        for (auto& glitter : menu->glitters) EXPECT_TRUE(glitter->activeSelf());
        menu->Close();
        Seconds(3);
    }
}

// A content folder that is the shipped one except for GoMapAfter in the game settings.
std::string ContentWithGoMapAfter(bool skipMap, int untilLevel) {
    namespace fs = std::filesystem;
    const fs::path src = HEXPOP_CONTENT_DIR;
    // The process id keeps test processes running at the same time out of each other's folders,
    // and the two settings keep the cases of one process apart.
    const fs::path dir =
        fs::temp_directory_path() / ("hexpop-popups-" + std::to_string(skipMap) + "-" +
                                     std::to_string(untilLevel) + "-" + std::to_string(::getpid()));
    // Clears what an earlier run may have left under the same name, since creating a link that
    // already exists would throw.
    fs::remove_all(dir);
    fs::create_directories(dir / "Settings");
    // Settings becomes a real folder with a link for each entry but GameSettings.json, and
    // everything else is a link into the shipped content. Linking Settings as a whole would make
    // the write below land in the shipped folder.
    for (const auto& e : fs::directory_iterator(src))
        if (e.path().filename() != "Settings")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    for (const auto& e : fs::directory_iterator(src / "Settings"))
        if (e.path().filename() != "GameSettings.json")
            fs::create_symlink(e.path(), dir / "Settings" / e.path().filename());
    std::ifstream in(src / "Settings" / "GameSettings.json");
    Json settings = Json::parse(in);
    settings["GoMapAfter"] = {{"skipMap", skipMap}, {"untilLevel", untilLevel}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(dir / "Settings" / "GameSettings.json") << settings.dump(2);
    return dir.string();
}

TEST_F(PopupGame, WinMenuGoesStraightToTheNextLevelOnlyBelowUntilLevel) {
    struct Case {
        bool skipMap;
        int untilLevel;
        const char* levelName;
        const char* scene;
    } cases[] = {
        {true, 4, "Level_2", "game"},
        {true, 2, "Level_2", "map"},
        {false, 4, "Level_2", "map"},
    };
    // Level 2 is the level won. A bound of 4 lies above it and leads on to the game; a bound of 2
    // does not and leads to the map, as does skipMap being off.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levelName) + " skipMap " + std::to_string(c.skipMap) +
                     " until " + std::to_string(c.untilLevel));
        const std::string content = ContentWithGoMapAfter(c.skipMap, c.untilLevel);
        engine.reset();
        Start(content);
        level.name = c.levelName;
        // Level 3 is opened while OpenLevel is still 2, so the outcomes can be told apart: moving
        // on to the game sets OpenLevel to 3, going to the map leaves it at 2.
        engine->prefs().SetInt(hexpop::StoredKeys::Level, 3);
        engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, 2);
        MenuWin* menu = Menus().ShowPopup<MenuWin>().As();
        ASSERT_NE(menu, nullptr);
        Seconds(1);
        menu->play->Click();
        Seconds(2);
        EXPECT_EQ(engine->scenes().GetActiveScene().name, c.scene);
        EXPECT_EQ(engine->prefs().GetInt(hexpop::StoredKeys::OpenLevel),
                  std::string(c.scene) == "game" ? 3 : 2)
            << "the highest opened level is the one to play";
        // The engine goes before its content folder does. remove_all deletes the links themselves
        // and does not follow them, so the shipped content stays.
        engine.reset();
        std::filesystem::remove_all(content);
    }
}

}  // namespace

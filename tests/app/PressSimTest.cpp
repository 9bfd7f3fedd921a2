/*
 * Runs the game from text scripts that press buttons by component and field name, then checks what
 * the run wrote. Each test puts a script, and often a fixture level or a level number, into
 * SimOptions; RunToText gives the run's JSON lines and Lines parses them. Steps and InOrder check
 * the order of scene, status and popup changes, Logs exposes complaints, and the last line holds
 * the final coins, moves, popups and boosts. Messages quote script line numbers and object paths,
 * so edits to a script or to the screen hierarchy can call for new expected text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimDriver.h"
#include "tests/app/SimTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using hexpop::app::SimOptions;

using simtest::InOrder;
using simtest::kFixtures;
using simtest::Lines;
using simtest::Options;
using simtest::RunToText;
using simtest::Steps;

// Joins level and text and keeps the run's order, so a test can compare the whole vector with the
// exact messages, severity included.
std::vector<std::string> Logs(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (const Json& l : lines)
        if (l["type"] == "log")
            out.push_back(l["level"].get<std::string>() + ": " + l["text"].get<std::string>());
    return out;
}

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// only in the checks made on the run.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PressSim, AScriptPressesItsWayFromTheTitleIntoALevelByFieldNames) {
    const auto lines =
        Lines(RunToText(Options("wait 1\n"
                                "press MainMenu.playButton\n"
                                "until map 5\n"
                                "until DailyBonus 5\n"  // a new player's first visit
                                "wait 1\n"
                                "press DailyBonus.collectButton\n"
                                "wait 2.5\n"
                                "press MapManager.openedLevels[0]\n"
                                "wait 1\n"
                                "press MenuPlay.playButton\n"
                                "until Play 10\n"
                                // The first level's tutorial ends with the first shot.
                                "wait 1.5\n"
                                "shoot 0 5\n"
                                "wait 2.5\n")));
    // Play is listed twice because the level enters it before its tutorial takes over and returns
    // to it after the first launch; the tutorial's banner closes after that return.
    EXPECT_TRUE(InOrder(
        Steps(lines), {"scene:main", "scene:map", "popup:show:DailyBonus", "popup:close:DailyBonus",
                       "scene:game", "status:Play", "status:Tutorial", "popup:show:TutorialBanner",
                       "event:BallLaunched", "status:Play", "popup:close:TutorialBanner"}));
    const Json& final = lines.back();
    EXPECT_EQ(final["scene"], "game");
    EXPECT_EQ(final["status"], "Play");
    EXPECT_EQ(final["popups"], Json::array());
    // Complaints about a script line carry the marker "script:", so a refused press fails the test
    // while log lines from elsewhere are let through.
    for (const std::string& log : Logs(lines))
        EXPECT_EQ(log.find("script:"), std::string::npos) << log;
}

// The four presses fail at different points of resolving a path: the owner is not active, the
// field is unknown, an index is put on something that is no list, a member is asked of a field
// that has none.
TEST(PressSim, APressThatCannotBeMadeIsAnErrorLineNamingTheScriptLineAndChangesNothing) {
    const auto lines =
        Lines(RunToText(Options("wait 0.5\n"
                                "press MenuPause.mapButton\n"
                                "press MainMenu.playButon\n"
                                "press MainMenu.playButton[1]\n"
                                "press MainMenu.playButton.label\n"
                                "wait 2\n")));
    const std::vector<std::string> expected = {
        "error: script:2: press MenuPause.mapButton: no active MenuPause (active: AudioSettingsUI, "
        "MainMenu)",
        "error: script:3: press MainMenu.playButon: MainMenu has no field playButon (its "
        "fields: playButton)",
        "error: script:4: press MainMenu.playButton[1]: MainMenu.playButton is not a list",
        "error: script:5: press MainMenu.playButton.label: MainMenu.playButton has no fields of "
        "its own",
    };
    EXPECT_EQ(Logs(lines), expected);
    EXPECT_EQ(lines.back()["scene"], "main") << "no press reached the play button";
}

// Level 92 cannot be won in its three moves: the continue offer opens when they run out.
TEST(PressSim, TheContinueOfferAndTheFailMenuAreAnsweredByTheirButtonFields) {
    // Shots into the left wall, until the offer opens with the last landing.
    auto shots = [](int n) {
        // The wait goes before each shot but the first: n = 2 gives shoot, wait, shoot, then the
        // until. The last shot needs no fixed wait, as the until holds the script back for the
        // offer.
        std::string out;
        for (int i = 0; i < n; ++i) out += std::string(i ? "wait 2.5\n" : "") + "shoot -6 0\n";
        return out + "until PreFail 10\nwait 0.5\n";
    };
    const std::string outOfMoves = "until Play 5\nwait 1.5\n" + shots(3);

    // The offer left open: the final line names it.
    SimOptions open = Options(outOfMoves);
    open.levelFile = kFixtures + "Level_92.json";
    EXPECT_EQ(Lines(RunToText(open)).back()["popups"], Json::parse(R"(["PreFail"])"));

    // Taken: the price is paid and play goes on with the moves it adds; refused the next time:
    // the fail menu, whose try-again starts the level over.
    const std::string script = outOfMoves +
                               "press PreFail.continueButton\nuntil Play 5\nwait 2.5\n" + shots(5) +
                               "press PreFail.closeButton\nuntil MenuFail 5\nwait 0.5\n"
                               "press MenuFail.againButton\nuntil Play 10\n";
    // After the paid continue the script fires five more shots to use up the moves it added. The
    // second offer is closed instead of taken, which leads to the fail menu.
    SimOptions o = Options(script);
    o.levelFile = kFixtures + "Level_92.json";
    const auto lines = Lines(RunToText(o));
    EXPECT_TRUE(InOrder(
        Steps(lines), {"status:Fail", "popup:show:PreFail", "popup:close:PreFail", "status:Play",
                       "status:Fail", "popup:show:PreFail", "popup:close:PreFail",
                       "popup:show:MenuFail", "popup:close:MenuFail", "scene:game", "status:Play"}))
        << RunToText(o);
    // gtest evaluates the streamed message only when the expectation fails, and then the list has
    // an entry, so front() is not called on an empty vector.
    EXPECT_TRUE(Logs(lines).empty()) << Logs(lines).front();
    const Json& final = lines.back();
    // 200 less one price of 30 leaves 170; a charge for the refused offer as well would leave 140.
    EXPECT_EQ(final["coins"], 200 - 30) << "one continue at its price";
    EXPECT_EQ(final["moves"], 3) << "the level starts over";
}

// The pause menu darkens the screen behind it; under the exit question the pause menu takes
// no taps. Presses there are refused, say what a finger would meet and change nothing.
TEST(PressSim, APressUnderAPopupOnTopSaysWhatCoversItAndTapsNothing) {
    SimOptions o = Options(
        "until Play 5\n"
        "press GameUIManager.pauseButton\n"
        "until MenuPause 5\nwait 0.5\n"
        "press GameUIManager.pauseButton\n"  // 5: under the pause menu's shade
        "press MenuPause.mapButton\n"
        "until Confirmation 5\nwait 0.5\n"
        "press MenuPause.restartButton\n"  // 9: under the exit question
        "press GameUIManager.pauseButton\n"
        "wait 1\n");
    o.levelFile = kFixtures + "Level_93.json";
    const auto lines = Lines(RunToText(o));
    // Two refusals are told apart. The pause button is reported with the object that covers it;
    // the restart button is itself not interactable, and the message adds what a tap at that place
    // would meet.
    const std::vector<std::string> expected = {
        "error: script:5: press GameUIManager.pauseButton: GameUIManager.pauseButton "
        "(GameUI/SafeArea/TopPanel/Row/Pause) is covered by PopupCanvas/Fader",
        "error: script:9: press MenuPause.restartButton: MenuPause.restartButton "
        "(PopupCanvas/MenuPause/Content/Panel/Restart) is not interactable; a tap there meets "
        "PopupCanvas/Fader",
        "error: script:10: press GameUIManager.pauseButton: GameUIManager.pauseButton "
        "(GameUI/SafeArea/TopPanel/Row/Pause) is covered by PopupCanvas/Fader",
    };
    EXPECT_EQ(Logs(lines), expected);
    const Json& final = lines.back();
    EXPECT_EQ(final["status"], "Pause");
    EXPECT_EQ(final["popups"], Json::parse(R"(["MenuPause", "Confirmation"])"))
        << "no restart, no second pause menu";
}

// Time level 93 runs out after six seconds: its continue offer is the time kind.
TEST(PressSim, TheDocumentedLevelFlowPlaysEveryStepByFieldNamesOnly) {
    // The script comes from the documentation folder, so the example there is itself under test:
    // whoever edits it has to keep the step list below true.
    SimOptions o =
        Options(ReadFile(std::string(HEXPOP_SOURCE_DIR) + "/docs/examples/level-flow.sim"));
    o.levelFile = kFixtures + "Level_93.json";
    const auto lines = Lines(RunToText(o));
    EXPECT_TRUE(
        InOrder(Steps(lines),
                {// to the map and back
                 "status:Play", "popup:show:MenuPause", "popup:show:Confirmation",
                 "popup:close:Confirmation", "scene:map", "scene:game", "status:Play",
                 // no to the question, the back key plays on
                 "status:Pause", "popup:show:Confirmation", "popup:close:Confirmation",
                 "status:Play", "popup:close:MenuPause",
                 // restart
                 "status:Pause", "scene:game", "status:Play",
                 // out of time, continued, won
                 "status:Fail", "popup:show:PreFailTime", "popup:close:PreFailTime", "status:Play",
                 "status:Win", "popup:show:MenuWin", "popup:close:MenuWin", "scene:map",
                 // the avatar walks to the next pin and offers its level
                 "popup:show:MenuPlay"}))
        << RunToText(o);
    EXPECT_TRUE(Logs(lines).empty()) << Logs(lines).front();
    const Json& final = lines.back();
    EXPECT_EQ(final["scene"], "map");
    EXPECT_EQ(final["popups"], Json::parse(R"(["MenuPlay"])"));
    // 200 + 20 - 30 is 190, so a bonus given twice or a second charge would show here.
    EXPECT_EQ(final["coins"], 200 + 20 - 30) << "the first day's bonus, one continue at its price";
}

TEST(PressSim, TheDocumentedExampleWinsTheLevelAndLeavesForTheMap) {
    SimOptions o =
        Options(ReadFile(std::string(HEXPOP_SOURCE_DIR) + "/docs/examples/win-to-map.sim"));
    o.levelFile = kFixtures + "Level_91.json";
    const auto lines = Lines(RunToText(o));
    EXPECT_TRUE(InOrder(Steps(lines), {"status:Play", "status:Win", "popup:show:MenuWin",
                                       "popup:close:MenuWin", "scene:map"}));
    EXPECT_TRUE(Logs(lines).empty()) << Logs(lines).front();
    EXPECT_EQ(lines.back()["scene"], "map");
}

}  // namespace

// The boost buttons of the level's screen pressed by field: what each one spends and gives,
// the events naming the boost, and a boost of the other mode's levels refused.
TEST(PressSim, TheHeadUpDisplaysBoostButtonsSpendTheirBoostsInPlay) {
    struct Case {
        const char* what;
        int level;
        std::string script;
        std::vector<std::string> events;  // "BoostActivated:ExtraMoves", "BallLaunched:Multicolor"
        const char* boost;
        int countLeft;
        // Equal bounds ask for an exact number. The time level is the one row with a real range,
        // 50 to 55, since time passes while its script runs.
        int minMoves, maxMoves;
        const char* log = "";  // the one log line expected, if any
    };
    const std::string start = "until Play 10\nwait 0.5\n";
    // The rows on level 9 explain each other: the refused press leaves 18 moves, one multicolour
    // shot 17, two bomb shots 16, and extra moves raise 18 to 23. In the bomb row the first press
    // spends the last bomb, so the second opens the shop. One bought bomb is used at once and 2
    // remain, so the purchase brings three.
    const std::vector<Case> cases = {
        {"extra moves on a moves level",
         9,
         start + "press GameUIManager.boosts[3].button\nwait 0.5\n",
         {"BoostActivated:ExtraMoves", "BoostDeactivated:ExtraMoves"},
         "ExtraMoves",
         1,
         23,
         23},
        {"the multicolour ball, over when the shot stops",
         9,
         start + "press GameUIManager.boosts[1].button\nwait 1\nshoot 0 5\nwait 2\n",
         {"BoostActivated:Multicolor", "BallLaunched:Multicolor", "BallStopped:Multicolor",
          "BoostDeactivated:Multicolor"},
         "Multicolor",
         0,
         17,
         17},
        {"extra time on a time level",
         13,
         start + "press GameUIManager.boosts[4].button\nwait 0.5\n",
         {"BoostActivated:ExtraTime", "BoostDeactivated:ExtraTime"},
         "ExtraTime",
         1,
         50,
         55},
        {"an empty boost opens the boost shop, whose purchase is spent at once",
         9,
         start + "press GameUIManager.boosts[2].button\nwait 1\nshoot 0 5\nwait 3\n" +
             "press GameUIManager.boosts[2].button\nwait 1.5\npress BoostShop.BuyBoostButton\n" +
             "wait 2\nshoot 2 5\nwait 3\n",
         {"BoostActivated:Bomb", "BallLaunched:Bomb", "BoostDeactivated:Bomb",
          "BoostActivated:Bomb", "BallLaunched:Bomb", "BoostDeactivated:Bomb"},
         "Bomb",
         2,
         16,
         16},
        {"no extra time on a moves level",
         9,
         start + "press GameUIManager.boosts[4].button\nwait 0.5\n",
         {},
         "ExtraTime",
         2,
         18,
         18,
         "is not interactable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimOptions o = Options(c.script);
        o.level = c.level;
        const auto lines = Lines(RunToText(o));
        std::vector<std::string> events, logs;
        for (const Json& l : lines) {
            if (l["type"] == "log") logs.push_back(l["text"]);
            if (l["type"] != "event") continue;
            // Boost events are labelled with their boost and ball events with their ball, so a
            // single ordered list can show BoostActivated:Bomb coming before BallLaunched:Bomb.
            if (l.contains("boost"))
                events.push_back(l["name"].get<std::string>() + ":" +
                                 l["boost"].get<std::string>());
            if (l["name"] == "BallLaunched" || l["name"] == "BallStopped")
                events.push_back(l["name"].get<std::string>() + ":" + l["ball"].get<std::string>());
        }
        // With no steps to look for, the check is turned round: no entry may mention a boost,
        // while ordinary launches and stops are still allowed.
        if (c.events.empty()) {
            for (const std::string& e : events) EXPECT_EQ(e.find("Boost"), std::string::npos) << e;
        } else {
            EXPECT_TRUE(InOrder(events, c.events)) << ::testing::PrintToString(events);
        }
        if (*c.log) {
            // The count is asserted first so that logs[0] exists. A failed ASSERT leaves the whole
            // test, and the rows after this one are not run.
            ASSERT_EQ(logs.size(), 1u) << ::testing::PrintToString(logs);
            EXPECT_NE(logs[0].find(c.log), std::string::npos) << logs[0];
        } else {
            EXPECT_TRUE(logs.empty()) << ::testing::PrintToString(logs);
        }
        const Json& final = lines.back();
        // The name must be a key of the final line's boosts, as nlohmann's operator[] on a const
        // object does not add a missing one.
        EXPECT_EQ(final["boosts"][c.boost], c.countLeft);
        EXPECT_GE(final["moves"].get<int>(), c.minMoves);
        EXPECT_LE(final["moves"].get<int>(), c.maxMoves);
    }
}

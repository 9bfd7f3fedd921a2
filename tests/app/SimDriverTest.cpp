/*
 * Runs scripted games in-process through RunSim and checks what they print. A script goes into
 * Options, RunToText collects the output as one string, Lines parses it into one JSON value per
 * line, and the checks then read those values, with the run's end state in the last one.
 * ScriptsAreCheckedLineByLine calls ParseScript directly, without starting a game, and the two
 * Commands tests go in through the registered subcommand and its argument list. Tests that need a
 * broken store, a broken level or a picture make their files in the test temp folder and clear
 * leftovers or clean up there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/SimDriver.h"
#include "engine/render/Png.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::app::ParseScript;
using hexpop::app::RunSim;
using hexpop::app::SimOptions;

using simtest::kFixtures;
using simtest::Lines;
using simtest::Options;

// Unlike simtest::RunToText, this one accepts any exit code and hands it over through `code`, so
// failing runs can be tested too. A caller that passes no pointer drops the code, and its test
// then says nothing about whether the run ended with 0.
std::string RunToText(const SimOptions& options, int* code = nullptr) {
    std::ostringstream out;
    int rc = RunSim(options, out);
    if (code) *code = rc;
    return out.str();
}

TEST(SimDriver, AWaitingScriptPrintsStatusSceneAndPopupLinesThenTheFinalLine) {
    // Loading comes up at the start of the run, before the wait, so the until that follows the
    // wait does not count it and runs for its full second. That is why the final time below is 1.5
    // + 1 = 2.5.
    SimOptions o = Options("# enter the level, then idle\nwait 1.5\nuntil Loading 1\n");
    o.levelFile = kFixtures + "Level_3.json";
    int code = -1;
    auto lines = Lines(RunToText(o, &code));
    EXPECT_EQ(code, 0);
    // Stops the test on short output, because lines.back() further down is undefined on an empty
    // vector.
    ASSERT_GE(lines.size(), 4u);
    // Looks for at least one matching line and ignores where it stands. The contains test has to
    // come before l[key]: on a non-const ordered_json, operator[] adds a missing key with a null
    // value and would alter the line being tested.
    auto has = [&](const std::string& type, const std::string& key, const std::string& value) {
        for (auto& l : lines)
            if (l["type"] == type && l.contains(key) && l[key] == value) return true;
        return false;
    };
    EXPECT_TRUE(has("status", "to", "Loading"));
    EXPECT_TRUE(has("scene", "name", "game"));
    EXPECT_TRUE(has("popup", "name", "Loading"));
    // Every line starts with the same three keys; frames never go back.
    int64_t lastFrame = 0;
    for (auto& l : lines) {
        // ordered_json keeps keys in the order they were printed, so begin() is the first key of
        // the text. Plain nlohmann::json would sort them by name and put "frame" ahead of "t".
        auto it = l.begin();
        EXPECT_EQ(it.key(), "t");
        EXPECT_EQ((++it).key(), "frame");
        EXPECT_EQ((++it).key(), "type");
        // Greater or equal, since several lines may belong to one frame.
        EXPECT_GE(l["frame"].template get<int64_t>(), lastFrame);
        lastFrame = l["frame"].template get<int64_t>();
    }
    const auto& final = lines.back();
    EXPECT_EQ(final["type"], "final");
    std::vector<std::string> keys;
    for (auto& [k, v] : final.items()) keys.push_back(k);
    // The whole key list is compared, so a key added to the final line, removed from it or moved
    // within it has to be changed here as well.
    EXPECT_EQ(keys, (std::vector<std::string>{"t", "frame", "type", "scene", "status", "popups",
                                              "score", "moves", "coins", "lives", "boosts", "grid",
                                              "comboCount", "targets"}));
    EXPECT_EQ(final["scene"], "game");
    EXPECT_EQ(final["coins"], 200);
    EXPECT_EQ(final["lives"], 4);  // the level started: one life spent
    EXPECT_EQ(final["popups"], nlohmann::ordered_json::array());
    EXPECT_EQ(final["boosts"],
              nlohmann::ordered_json::parse(
                  R"({"Aim": 2, "Multicolor": 1, "Bomb": 1, "ExtraMoves": 2, "ExtraTime": 2})"))
        << "a new player's boosts, by resource name";
    EXPECT_DOUBLE_EQ(final["t"].template get<double>(),
                     2.5);  // 1.5 s of waiting, then until's time-out
}

TEST(SimDriver, TheSameScriptAndSeedPrintTheSameBytes) {
    const std::string script =
        "wait 0.3\nkey escape\ntouch down 0 -3\ntouch move 1 2\n"
        "touch up 1 2\nuntil Win 0.5\nwait 0.2\n";
    SimOptions o = Options(script, 42);
    o.levelFile = kFixtures + "Level_3.json";
    // Both runs happen in one process, so state that the first leaves behind and that changes the
    // output of the second fails the test, as does an unseeded random value.
    const std::string first = RunToText(o);
    const std::string second = RunToText(o);
    // Two empty outputs would also compare equal, so the output has to hold something first.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The same script and seed without a level file, so a run that is given no level is held to
    // the same rule.
    SimOptions title = Options(script, 42);
    EXPECT_EQ(RunToText(title), RunToText(title));
}

// until counts what the command before it brought about, so that a press and the popup it
// opens within the press's own frames meet; what an earlier until waited for is spent.
TEST(SimDriver, UntilCountsWhatTheCommandBeforeItBroughtAboutOnce) {
    struct Case {
        const char* script;
        const char* warning;  // empty: none
    };
    for (const Case& c : {
             Case{"until Loading 0\n", ""},  // the start of the run
             Case{"wait 2\nuntil Play 0\n", ""},
             Case{"until Play 5\nuntil Play 1\n", "script:2: until Play timed out"},
             Case{"until Play 5\nwait 0.1\nuntil Play 1\n", "script:3: until Play timed out"},
         }) {
        SCOPED_TRACE(c.script);
        SimOptions o = Options(c.script);
        o.levelFile = kFixtures + "Level_3.json";
        std::vector<std::string> warnings;
        // Log lines are taken whatever their level, so an unrelated message fails the case too. An
        // empty `warning` therefore means that the run logs nothing at all.
        for (const auto& l : Lines(RunToText(o)))
            if (l["type"] == "log") warnings.push_back(l["text"]);
        EXPECT_EQ(warnings,
                  *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

// stop-on ends the run in the frame where the first of its names is seen, whatever the script
// still holds.
TEST(SimDriver, StopOnEndsTheRunWhenTheFirstOfItsNamesIsSeen) {
    // Fail is named first but PrePlayBanner is what turns up, so the order in which the names are
    // written does not decide. The 30-second wait is far longer than the run needs, so an early
    // end can only come from stop-on.
    SimOptions o = Options("stop-on Fail PrePlayBanner\nwait 30\ntouch down 0 0\n");
    o.levelFile = kFixtures + "Level_3.json";
    auto lines = Lines(RunToText(o));
    // The line before the final one is read by index; with fewer than two lines, size() - 2 would
    // wrap around.
    ASSERT_GE(lines.size(), 2u);
    const auto& last = lines[lines.size() - 2];
    EXPECT_EQ(last["type"], "popup");
    EXPECT_EQ(last["name"], "PrePlayBanner");
    // Equal frames show that the run did not step once more after the popup was seen.
    EXPECT_EQ(lines.back()["frame"], last["frame"]);
    // The commands that were never reached must not leave a warning either.
    for (auto& l : lines) EXPECT_NE(l["type"], "log") << l.dump();
}

// A broken preferences store in the data folder: the run goes on from defaults (or without
// the rows it cannot read) and its lines say so.
TEST(SimDriver, ABrokenPreferencesStoreIsReportedInTheLinesAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::string contents;  // SQL to run on a fresh store, or raw bytes
        // Chooses how `contents` reaches prefs.db: true executes it as SQL on a new database,
        // false writes it to the file as it is.
        bool sql;
        const char* level;
        const char* says;
    } cases[] = {
        {"not a database", "garbage bytes \x01\x02\x03 ............................", false,
         "error", "moved to"},
        {"a row without a key",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY,kind INTEGER NOT NULL,ivalue INTEGER,"
         "fvalue REAL,svalue TEXT);INSERT INTO prefs VALUES(NULL,0,1,NULL,NULL);",
         true, "warning", "1 entries of the wrong shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path dir = testing::TempDir() + "broken-prefs";
        // Both cases use the same folder, and a failed ASSERT leaves the test before the clean-up
        // at the end, so leftovers are cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string db = (dir / "prefs.db").string();
        if (c.sql) {
            sqlite3* handle = nullptr;
            ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
            // SQLite accepts NULL in a primary key column that is neither INTEGER nor declared NOT
            // NULL. The insert therefore succeeds and leaves one row without a key, the "1
            // entries" of the expected message.
            ASSERT_EQ(sqlite3_exec(handle, c.contents.c_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(handle);
        } else {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the run opens it.
            std::ofstream(db) << c.contents;
        }
        SimOptions o = Options("wait 0.5\n");
        o.game.common.dataDir = dir.string();
        o.level = 1;
        int code = -1;
        auto lines = Lines(RunToText(o, &code));
        EXPECT_EQ(code, 0);
        int reported = 0;
        for (auto& l : lines)
            if (l["type"] == "log" && l["level"] == c.level &&
                l["text"].get<std::string>().find(c.says) != std::string::npos)
                ++reported;
        // Exactly one: a report that is missing and a report that is repeated both fail.
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(lines.back()["scene"], "game");
        std::filesystem::remove_all(dir);
    }
}

// Bytes that are not UTF-8, in a level file or in its name, reach the lines as U+FFFD: every
// line still reads as JSON.
TEST(SimDriver, TextThatIsNotUtf8KeepsEveryLineJson) {
    // The second name is split into two literals because a hex escape takes in every hex digit
    // after it: written in one piece, \xfe followed by the e of "el" would be read as \xfee.
    for (const std::string name : {"level.json",
                                   "lev\xff\xfe"
                                   "el.json"}) {
        SCOPED_TRACE(name);
        const std::string path = testing::TempDir() + name;
        std::ofstream(path) << "{\"moves\":\"\xff\xfe\xc0\"}";
        SimOptions o = Options("wait 0.1\n");
        o.levelFile = path;
        int code = -1;
        const std::string text = RunToText(o, &code);
        EXPECT_EQ(code, 1);
        auto lines = Lines(text);  // throws on a line that is not JSON
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["level"], "error");
        // EF BF BD is U+FFFD in UTF-8. With the plain name level.json it can only come from the
        // file's contents, so the error text has to carry them through the replacement as well.
        EXPECT_NE(lines[0]["text"].get<std::string>().find("\xef\xbf\xbd"), std::string::npos);
        std::filesystem::remove(path);
    }
}

TEST(SimDriver, ABrokenLevelFileGivesOneErrorNamingTheFileAndNoLevel) {
    SimOptions o = Options("wait 1\n");
    o.levelFile = kFixtures + "Level_Broken.json";
    // Starts at 0, the opposite of what is expected, so the check fails if the code is never
    // written.
    int code = 0;
    auto lines = Lines(RunToText(o, &code));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "log");
    EXPECT_EQ(lines[0]["level"], "error");
    EXPECT_EQ(lines[0]["text"],
              kFixtures + "Level_Broken.json: Blocks holds 3 cells, sizeX × sizeY needs 200");
    // The final line is printed even when no level could be loaded, so readers can count on it as
    // the last line.
    EXPECT_EQ(lines[1]["type"], "final");
}

TEST(SimDriver, ScriptsAreCheckedLineByLine) {
    struct Case {
        const char* text;
        const char* error;  // empty: valid
    };
    // Pairs to keep in mind when changing the parser: -1 is refused as a number of seconds but
    // accepted as a coordinate, until works with or without a time-out, and comments and blank
    // lines are allowed between commands. A word left over after a complete command is an error
    // and is not ignored.
    for (Case c :
         {Case{"wait 1\n# comment\n\ntouch down 1.5 -2 # trailing\nuntil Win\n", ""},
          Case{"tap PopupCanvas/Loading\nkey space\nuntil Play 3\n", ""},
          Case{"wait\n", "script:1: wait needs a number of seconds"},
          Case{"wait 1\njump 3\n", "script:2: unknown command 'jump'"},
          Case{"touch press 1 2\n", "script:1: touch needs down|move|up X Y"},
          Case{"touch down 1\n", "script:1: touch needs down|move|up X Y"},
          Case{"touch down 1 2 screen\n", "script:1: touch takes view or nothing after X Y"},
          Case{"touch up -1 2 view\nwait 1\n", ""},
          Case{"wait -1\n", "script:1: wait needs a number of seconds"},
          Case{"until Win soon\n", "script:1: until's time-out must be a number of seconds"},
          Case{"key a b\n", "script:1: unexpected 'b'"},
          Case{"shoot -1.5 4\nswap\n", ""},
          Case{"shoot 1\n", "script:1: shoot needs X Y"},
          Case{"swap now\n", "script:1: unexpected 'now'"},
          Case{"stop-on MenuWin PreFail\nwait 60\n", ""},
          Case{"stop-on\n", "script:1: stop-on needs an event, status, popup or scene name"},
          Case{"press MenuPause.mapButton\npress CoinsShop.packs[0].BuyItemButton\n", ""},
          Case{"press\n", "script:1: press needs a field path: Class.field"},
          Case{"press Shop.packs[x]\n",
               "script:1: press Shop.packs[x]: an index is a whole number in brackets: packs[0]"},
          Case{"press A.b c\n", "script:1: unexpected 'c'"},
          Case{"web press Pay\nuntil web /pay/return 10\nuntil web success\n", ""},
          Case{"web press\n", "script:1: web press needs the text or id of a link or button"},
          Case{"web Pay\n", "script:1: web takes press TEXT or type FIELD TEXT"},
          Case{"web type otp 123456\nweb type \"One-time code\" 123456\n", ""},
          Case{"web type otp\n",
               "script:1: web type needs the field's name, id or label and the text to type"},
          Case{"web type \"One-time code 123456\n",
               "script:1: web type: the field's closing quote is missing"},
          Case{"type CreditCardUI.if_firstname Ada Lovelace\n", ""},
          Case{"type\n", "script:1: type needs a field path and the text: Class.field TEXT"},
          Case{"type CreditCardUI.if_email\n",
               "script:1: type CreditCardUI.if_email needs the text to type"},
          Case{"type Form.fields[x] 1\n",
               "script:1: type Form.fields[x]: an index is a whole number in brackets: fields[0]"},
          Case{"until web\n", "script:1: until web needs a part of the page's address"},
          Case{"until web /return soon\n",
               "script:1: until's time-out must be a number of seconds"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto parsed = ParseScript(c.text, error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(parsed.has_value()) << error;
        } else {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_EQ(error, c.error);
        }
    }
    // A page's button may have spaces in its text: web press takes the rest of the line.
    std::string error;
    // The extra spaces after press and before the # are trimmed and the comment is cut off, while
    // the spaces between the words stay.
    auto parsed = ParseScript("web press  Pay with PayPal   # the big one\n", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->front().name, "Pay with PayPal");
    // A field's label in quotes may have spaces; the text typed is the rest of the line.
    parsed = ParseScript(
        "web type  \"One-time  code\"  12 34  # the code\n"
        "type CreditCardUI.if_lastname  de la Mare\n",
        error);
    ASSERT_TRUE(parsed) << error;
    // Inside the quotes the text is kept exactly, double space included. The unquoted rest is
    // trimmed at both ends and loses its comment, which gives "12 34".
    EXPECT_EQ((*parsed)[0].name, "One-time  code");
    EXPECT_EQ((*parsed)[0].text, "12 34");
    EXPECT_EQ((*parsed)[1].name, "CreditCardUI.if_lastname");
    EXPECT_EQ((*parsed)[1].text, "de la Mare");
}

TEST(SimDriver, APaymentConfigurationFileIsTakenAsTheGameTakesIt) {
    // Keeps only error lines, so warnings and other output do not disturb the comparisons below.
    auto errors = [](const std::string& text) {
        std::vector<std::string> out;
        for (auto& l : Lines(text))
            if (l["type"] == "log" && l["level"] == "error")
                out.push_back(l["text"].get<std::string>());
        return out;
    };
    SimOptions o = Options("wait 0.1\n");
    o.game.paymentConfig = std::string(HEXPOP_SOURCE_DIR) + "/config/payment.json";
    EXPECT_EQ(errors(RunToText(o)), std::vector<std::string>{});
    // The same options with only the path changed. The missing file must give this one error and
    // no other; the exit code is not looked at here.
    o.game.paymentConfig = kFixtures + "no-such-payment.json";
    EXPECT_EQ(
        errors(RunToText(o)),
        std::vector<std::string>{"FunctionDefine: " + o.game.paymentConfig + ": cannot be read"});
}

TEST(Commands, SubcommandsRegisterThemselvesAndShareTheCommonOptions) {
    ASSERT_NE(hexpop::app::FindCommand("sim"), nullptr);
    EXPECT_EQ(hexpop::app::FindCommand("nope"), nullptr);
    // Covers both spellings, a value as the next argument and a value after an equals sign.
    std::vector<std::string> args = {"--seed", "3", "--data-dir", "/tmp/x", "--content=c2"};
    hexpop::app::CommonOptions common;
    std::string error;
    EXPECT_TRUE(hexpop::app::TakeCommonOptions(args, common, error));
    EXPECT_EQ(common.dataDir, "/tmp/x");
    EXPECT_EQ(common.contentDir, "c2");
    // Common options are taken out of args together with their values. What is left, here --seed
    // and its 3, stays in order for the subcommand to read.
    EXPECT_EQ(args, (std::vector<std::string>{"--seed", "3"}));
    args = {"--data-dir"};
    EXPECT_FALSE(hexpop::app::TakeCommonOptions(args, common, error));
    EXPECT_EQ(error, "--data-dir needs a value");
}

// --window: a size each way from 100 to 8192; the pictures of the run have that size.
TEST(Commands, SimWindowTakesASizeAndRendersAtIt) {
    const hexpop::app::Command* sim = hexpop::app::FindCommand("sim");
    ASSERT_NE(sim, nullptr);
    const std::string content = "--content=" + std::string(HEXPOP_CONTENT_DIR);
    const std::string out = testing::TempDir() + "sim_window.png";
    // One value for each way to be wrong: no x, no height, no width, width 99 just under the
    // minimum, height 99 likewise, width 9000 over the maximum, and no numbers at all.
    for (const char* bad : {"360", "360x", "x640", "99x640", "360x99", "9000x640", "wide"}) {
        // Removed before each try, so a picture found afterwards can only come from this run,
        // which should have been refused before drawing.
        std::filesystem::remove(out);
        EXPECT_EQ(sim->run({"--window", bad, "--max-seconds", "0.2", "--screenshot-at",
                            "0.1:" + out, content}),
                  2)
            << bad;
        EXPECT_FALSE(std::filesystem::exists(out)) << bad;
    }
    testing::internal::CaptureStdout();
    const int code = sim->run(
        {"--window", "360x1000", "--max-seconds", "0.2", "--screenshot-at", "0.1:" + out, content});
    // Has to come before the ASSERT: leaving the test with the capture still open would break the
    // next test that captures stdout, as gtest allows one capture at a time.
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    hx::Image img;
    ASSERT_TRUE(hx::LoadPng(out, img));
    // Width and height differ, so a picture with the two swapped would fail.
    EXPECT_EQ(img.width, 360);
    EXPECT_EQ(img.height, 1000);
}

}  // namespace

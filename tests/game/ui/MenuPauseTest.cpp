#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/SimTestSupport.h"

namespace {

using simtest::InOrder;

struct Played {
    std::vector<std::string> steps;
    // Error lines: the game's own and a press that could not be made.
    std::vector<std::string> errors;
};

Played PlayScript(const std::string& script) {
    Played run;
    hexpop::app::SimOptions options = simtest::Options(script);
    options.level = 1;
    const auto lines = simtest::Lines(simtest::RunToText(options));
    run.steps = simtest::Steps(lines);
    for (const auto& l : lines)
        if (l["type"] == "error" || (l["type"] == "log" && l["level"] == "error"))
            run.errors.push_back(l.dump());
    return run;
}

std::string Dump(const std::vector<std::string>& steps) {
    std::string out;
    for (const auto& s : steps)
        if (s.rfind("event:", 0) != 0) out += s + "\n";
    return out;
}

int Count(const std::vector<std::string>& steps, const std::string& step) {
    return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

// Level 1 opens its tutorial, where the pause button does nothing: the first shot ends it.
const std::string kPaused =
    "until Play 5\nwait 1.5\nshoot 0 5\nwait 2.5\npress GameUIManager.pauseButton\n"
    "until MenuPause 3\nwait 1\n";
const std::string kAsked = kPaused + "press MenuPause.mapButton\nuntil Confirmation 3\nwait 1\n";

// Every way out of the pause menu, pressed as a player would.
TEST(MenuPause, EachAnswerLeadsWhereThePlayerChose) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> wanted;
        bool leavesForMap;
    } cases[] = {
        {"close plays on",
         kPaused + "press Popup.closeButton\nwait 1.5\n",
         {"status:Pause", "popup:show:MenuPause", "status:Play", "popup:close:MenuPause"},
         false},
        // The question's No comes back to the pause menu, still paused, and play goes on
        // from there.
        {"no to the map question",
         kAsked + "press Popup.closeButton\nwait 1.5\npress Popup.closeButton\nwait 1.5\n",
         {"popup:show:MenuPause", "popup:show:Confirmation", "popup:close:Confirmation",
          "status:Play", "popup:close:MenuPause"},
         false},
        {"yes to the map question",
         kAsked + "press Confirmation.yesButton\nuntil map 5\nwait 2\n",
         {"popup:show:Confirmation", "popup:close:Confirmation", "scene:map",
          "popup:close:MenuPause"},
         true},
        {"restart",
         kPaused + "press MenuPause.restartButton\nuntil PrePlayBanner 5\n",
         {"popup:show:MenuPause", "scene:game", "popup:show:PrePlayBanner"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played run = PlayScript(c.script);
        EXPECT_TRUE(InOrder(run.steps, c.wanted)) << Dump(run.steps);
        EXPECT_EQ(Count(run.steps, "scene:map"), c.leavesForMap ? 1 : 0) << Dump(run.steps);
        EXPECT_EQ(run.errors, std::vector<std::string>{});
    }
}

}  // namespace

/*
 * Runs the layer check over two kinds of tree: the repository itself, which must give no finding,
 * and a tiny tree written to disk from a map of path to text. The fixture lays a case's changed
 * files over that map, writes the result below a scratch root and hands the root to CheckTree, so
 * a case states only what it breaks. Each broken tree must give exactly one finding, compared by
 * file, line and part of the message. The cases share one root, which has to be emptied between
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/layercheck/LayerCheck.h"

namespace {

namespace fs = std::filesystem;
using hexpop::layercheck::CheckTree;
using hexpop::layercheck::Finding;

// Joins the findings one to a line, so that a failed expectation prints the whole list and not
// just that it was wrong.
std::string Lines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += f.ToString() + "\n";
    return out;
}

TEST(LayerCheck, TheRepositoryFollowsItsLayerTable) {
    // The build has to define HEXPOP_SOURCE_DIR. The tree is read as it is on disk when the test
    // runs, so editing an include or the layer table can fail this test with no change here.
    const auto findings = CheckTree(HEXPOP_SOURCE_DIR);
    EXPECT_TRUE(findings.empty()) << Lines(findings);
}

// A tree of two libraries, "low" and "high" above it, that follows its table. Each case
// changes one file and names the finding it must cause.
const std::map<std::string, std::string> kTree = {
    {"docs/ARCHITECTURE.md",
     "# Map\n"
     "\n"
     "| library | folders | uses |\n"
     "|---|---|---|\n"
     "| `lib_low` | `low` | `SDL2` |\n"
     "| `lib_high` `high_tool` | `high` `high/more` | `lib_low` |\n"
     "\n"
     "| outside library | headers | CMake targets |\n"
     "|---|---|---|\n"
     "| `SDL2` | `SDL.h` `SDL_*.h` | `SDL2::SDL2` |\n"},
    {"low/Low.h", "#pragma once\n#include <SDL.h>\n#include <vector>\n"},
    {"low/Low.cpp", "#include \"low/Low.h\"\n"},
    {"low/CMakeLists.txt", "hexpop_library(lib_low FOLDERS low USES SDL2::SDL2)\n"},
    {"high/High.h", "#pragma once\n#include \"low/Low.h\"\n"},
    {"high/more/More.cpp", "#include \"high/High.h\"\n"},
    {"high/CMakeLists.txt",
     "# the library and its program\n"
     "hexpop_library(lib_high FOLDERS high high/more USES lib_low)\n"
     "add_executable(high_tool main.cpp)\n"
     "target_link_libraries(high_tool PRIVATE\n"
     "  lib_high)\n"},
    {"high/main.cpp", "int main() {}\n"},
};

class LayerCheckTree : public ::testing::Test {
protected:
    // A run that died before TearDown may have left its tree behind, and a stale file in it would
    // be one more source for the check to read.
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / "layercheck-tree";
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes kTree with the changes laid over it and returns what CheckTree finds there. A change
    // to a path of kTree replaces that file's whole text, and a new path adds a file. A case
    // cannot take a file away.
    std::vector<Finding> Check(const std::map<std::string, std::string>& changes) {
        std::map<std::string, std::string> files = kTree;
        for (auto& [path, text] : changes) files[path] = text;
        for (auto& [path, text] : files) {
            // An ofstream creates no folders, so the parents must exist first. The call does
            // nothing when they already do, and it also brings back a root that was removed after
            // the case before.
            fs::create_directories((root / path).parent_path());
            // The stream is a temporary: it is closed, and its text flushed, at the end of this
            // statement, so CheckTree reads complete files.
            std::ofstream(root / path) << text;
        }
        return CheckTree(root.string());
    }

    fs::path root;
};

// The cases below lean on this one: a finding in the unchanged tree would be added to theirs and
// break their count of one.
TEST_F(LayerCheckTree, ATreeThatFollowsItsTablePasses) {
    const auto findings = Check({});
    EXPECT_TRUE(findings.empty()) << Lines(findings);
}

TEST_F(LayerCheckTree, EachBreakOfTheTableIsNamedByFileAndLine) {
    // The place is kept as one string, so a case reads like the output of a compiler: file, colon,
    // line counted from 1.
    struct Case {
        const char* what;
        std::map<std::string, std::string> changes;
        const char* where;   // file:line
        const char* saying;  // part of the message
    };
    const std::vector<Case> cases = {
        {"a lower library includes a higher one",
         {{"low/Low.cpp", "#include \"low/Low.h\"\n#include \"high/High.h\"\n"}},
         "low/Low.cpp:2",
         "lib_low may not include high/High.h (lib_high)"},
        {"an outside library that the library does not name",
         {{"high/High.h", "#pragma once\n#include \"low/Low.h\"\n#include <SDL_timer.h>\n"}},
         "high/High.h:3",
         "lib_high may not include <SDL_timer.h> (SDL2)"},
        {"a header of no library",
         {{"high/High.h", "#include \"tests/Fixture.h\"\n"}, {"tests/Fixture.h", ""}},
         "high/High.h:1",
         "belongs to no library"},
        {"an include that is not in the tree",
         {{"low/Low.cpp", "#include \"low/Gone.h\"\n"}},
         "low/Low.cpp:1",
         "not in the tree"},
        {"a source in a folder that no row names",
         {{"low/extra/Extra.cpp", "\n"}},
         "low/extra/Extra.cpp:1",
         "belongs to no library"},
        {"a lower library links a higher one",
         {{"low/CMakeLists.txt",
           "hexpop_library(lib_low FOLDERS low USES SDL2::SDL2)\n"
           "target_link_libraries(lib_low PUBLIC lib_high)\n"}},
         "low/CMakeLists.txt:2",
         "lib_low may not link lib_high"},
        {"a library uses what it may not, in its own call",
         {{"low/CMakeLists.txt", "hexpop_library(lib_low FOLDERS low\n  USES lib_high)\n"}},
         "low/CMakeLists.txt:2",
         "lib_low may not link lib_high"},
        {"an outside target the library does not name",
         {{"high/CMakeLists.txt",
           "hexpop_library(lib_high FOLDERS high high/more\n"
           "  USES lib_low SDL2::SDL2)\n"}},
         "high/CMakeLists.txt:2",
         "lib_high may not link SDL2::SDL2 (SDL2)"},
        {"a link the check cannot read",
         {{"high/CMakeLists.txt",
           "hexpop_library(lib_high FOLDERS high high/more USES lib_low)\n"
           "foreach(l lib_low)\n  target_link_libraries(lib_high PUBLIC ${l})\nendforeach()\n"}},
         "high/CMakeLists.txt:3",
         "name the library"},
        {"a library built from other folders than its row's",
         {{"high/CMakeLists.txt", "hexpop_library(lib_high FOLDERS high USES lib_low)\n"}},
         "high/CMakeLists.txt:1",
         "other folders than the layer table gives it"},
        {"a library built from a file of another folder",
         {{"high/CMakeLists.txt",
           "hexpop_library(lib_high FOLDERS high high/more USES lib_low)\n"
           "add_executable(high_tool ../low/Low.cpp)\n"}},
         "high/CMakeLists.txt:2",
         "is built from low/Low.cpp"},
        {"a target that the table does not name",
         {{"high/CMakeLists.txt",
           "hexpop_library(lib_high FOLDERS high high/more USES lib_low)\n"
           "target_link_libraries(other_tool PRIVATE lib_high)\n"}},
         "high/CMakeLists.txt:2",
         "other_tool is not a target of the layer table"},
        {"two libraries that use each other",
         {{"docs/ARCHITECTURE.md",
           "| library | folders | uses |\n|---|---|---|\n"
           "| `lib_low` | `low` | `lib_high` `SDL2` |\n"
           "| `lib_high` `high_tool` | `high` `high/more` | `lib_low` |\n\n"
           "| outside library | headers | CMake targets |\n|---|---|---|\n"
           "| `SDL2` | `SDL.h` | `SDL2::SDL2` |\n"}},
         "docs/ARCHITECTURE.md:4",
         "the libraries use each other: lib_low → lib_high → lib_low"},
        {"a name in the table that is nothing",
         {{"docs/ARCHITECTURE.md",
           "| library | folders | uses |\n|---|---|---|\n"
           "| `lib_low` | `low` | `SDL2` |\n"
           "| `lib_high` `high_tool` | `high` `high/more` | `lib_low` `lib_lost` |\n\n"
           "| outside library | headers | CMake targets |\n|---|---|---|\n"
           "| `SDL2` | `SDL.h` | `SDL2::SDL2` |\n"}},
         "docs/ARCHITECTURE.md:4",
         "lib_high uses lib_lost, which is neither"},
    };
    for (const Case& c : cases) {
        // The assertions print only findings, so this adds the name of the case to a failure.
        SCOPED_TRACE(c.what);
        const auto findings = Check(c.changes);
        // The checks below read findings[0], so an empty list has to end the test here. More than
        // one is wrong as well: a single break must not be reported twice.
        ASSERT_EQ(findings.size(), 1u) << Lines(findings);
        EXPECT_EQ(findings[0].file + ":" + std::to_string(findings[0].line), c.where)
            << Lines(findings);
        EXPECT_NE(findings[0].message.find(c.saying), std::string::npos) << Lines(findings);
        // Check overwrites files but deletes none. Left in place, low/extra/Extra.cpp from one
        // case would give an extra finding in those after it.
        fs::remove_all(root);
    }
}

}  // namespace

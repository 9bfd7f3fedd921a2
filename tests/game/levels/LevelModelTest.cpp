/*
 * Checks how level records are read from JSON and how levels and cells are edited in memory. The
 * fixture writes a small content folder, starts an engine over it and loads levels through the
 * engine's record store, so a file passes through parsing, target lookup and validation before a
 * test sees it. A rejected file gives a null level and a logged error, which the fixture captures
 * for comparison. The editing tests mostly work on plain objects, except for brushes, whose layer
 * depends on the components of a template and so needs the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "game/levels/Level.h"
#include "tests/support/QuietEngine.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using hexpop::EAttachableLayer;
using hexpop::Level;
using hexpop::LevelItem;
using hexpop::LevelItemElement;

// A content folder of its own with one target kind and template recipes for brushes.
class LevelRecordTest : public ::testing::Test {
protected:
    // The folder is filled before the engine is created over it, so whatever the engine reads at
    // its start is already there.
    void SetUp() override {
        dir = hexpop::testsupport::ScratchDir("levels");
        fs::create_directories(dir / "Levels");
        fs::create_directories(dir / "Targets");
        fs::create_directories(dir / "Templates");
        Write("Targets/BallTarget.json",
              R"({"template": "Ball 0", "textForMenu": "Pop the red balls", "defaultCount": 12})");
        Write("Templates/Brushes.json", R"({"templates": [
            {"name": "Ball 0", "components": [{"type": "Transform"}]},
            {"name": "Glass", "components": [{"type": "Glass"}]},
            {"name": "Glass Ball", "base": "Ball 0", "children": [{"name": "Cover",
                "components": [{"type": "Cover"}]}]},
            {"name": "Extra Moves", "components": [{"type": "ExtraMovesTime"}]},
            {"name": "Baby", "components": [{"type": "HiddenBaby"}]}
        ]})");
        engine = hexpop::testsupport::QuietEngine(dir.string());
    }
    // The engine is destroyed before its content folder is deleted, so it never runs over a folder
    // that is gone.
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so a load right
        // after it sees the whole text. It does not create folders, so the parent must exist, and
        // a failed open goes unnoticed here.
        std::ofstream(dir / rel) << text;
    }

    // A level of sizeX × sizeY cells, each a red ball, with extra top-level fields.
    static std::string LevelJson(int sizeX, int sizeY, int cells, const std::string& extra = "") {
        // The cell count is a parameter of its own so that a case can contradict the size, such as
        // 180 cells for 10 × 20. Extra fields are given without a leading comma, which is added at
        // the end.
        std::string blocks;
        for (int i = 0; i < cells; ++i)
            blocks += std::string(i ? "," : "") + R"({"levelElement": {"Template": "Ball 0"}})";
        return "{\"sizeX\": " + std::to_string(sizeX) + ", \"sizeY\": " + std::to_string(sizeY) +
               ", \"Blocks\": [" + blocks + "]" + (extra.empty() ? "" : ", " + extra) + "}";
    }
    // Loads "Levels/<name>" and returns the level, or none with the error logged.
    std::shared_ptr<Level> Load(const std::string& name, std::string* error = nullptr) {
        hx::Log::StartCapture();
        auto level = engine->records().Load<Level>("Levels/" + name);
        auto logged = hx::Log::StopCapture();
        // Only the first captured entry is handed back, and an empty string means that nothing was
        // logged.
        if (error) *error = logged.empty() ? "" : logged.front().text;
        return level;
    }

    fs::path dir;
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(LevelRecordTest, ALevelFileReadsEveryFieldByItsName) {
    Write("Levels/Level_12.json", R"({
        "moves": 25, "stars": [500, 1500, 4000], "levelType": "Rotating", "levelMode": "Time",
        "targets": [{"target": "BallTarget", "count": 15}], "holes": false,
        "sizeX": 3, "sizeY": 2, "background": "bg_forest",
        "randomBallColors": [true, false, true, false, true, false],
        "tutorial": {"steps": 1},
        "Blocks": [
            {"levelElement": {"Template": "1RandomBall"}, "cover": {"Template": "Glass", "rotation": 60}},
            {}, {"label": {"Template": "Extra Moves"}},
            {"levelElement": {"Template": "Ball 0", "rotation": 90}}, {}, {}
        ]})");
    std::string error;
    auto level = Load("Level_12", &error);
    ASSERT_NE(level, nullptr) << error;
    // The record has no name field, so the name comes from the file name without its extension,
    // and the number comes from the name.
    EXPECT_EQ(level->name, "Level_12");
    EXPECT_EQ(level->Number(), 12);
    EXPECT_EQ(level->moves, 25);
    EXPECT_EQ(level->stars, (std::vector<int>{500, 1500, 4000}));
    EXPECT_EQ(level->levelType, hexpop::ELevelTypes::Rotating);
    EXPECT_EQ(level->levelMode, hexpop::ELevelMode::Time);
    ASSERT_EQ(level->targets.size(), 1u);
    EXPECT_EQ(level->targets[0].Name(), "BallTarget");
    EXPECT_EQ(level->targets[0].count, 15);
    // The level gives only the name of the target kind, which is resolved to the record under
    // Targets. The level's count of 15 stands beside the kind's own default of 12 and does not
    // change it.
    EXPECT_EQ(level->targets[0].target->Template, "Ball 0");
    EXPECT_EQ(level->targets[0].target->defaultCount, 12);
    EXPECT_FALSE(level->holes);
    EXPECT_EQ(level->background, "bg_forest");
    EXPECT_EQ(level->randomBallColors,
              (std::array<bool, 6>{true, false, true, false, true, false}));
    ASSERT_TRUE(level->tutorial.has_value());
    EXPECT_EQ(level->Length(), 6);
    EXPECT_EQ(level->Cell(0, 0)->cover.Template, "Glass");
    EXPECT_FLOAT_EQ(level->Cell(0, 0)->cover.rotation, 60);
    EXPECT_TRUE(level->Cell(1, 0)->IsEmpty());
    EXPECT_EQ(level->Cell(2, 0)->label.Template, "Extra Moves");
    // Cell takes the column first and then the row: with sizeX 3, column 0 of row 1 is 1 × 3 + 0 =
    // 3, the fourth entry of Blocks.
    EXPECT_FLOAT_EQ(level->Cell(0, 1)->levelElement.rotation, 90);
}

TEST_F(LevelRecordTest, AnEmptyRecordTakesTheDefaultsExceptTheCellsItMustHold) {
    // Only the size and the cells are written, so every other value checked below is a default of
    // Level.
    Write("Levels/Level_1.json", LevelJson(10, 20, 200));
    auto level = Load("Level_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->moves, 20);
    EXPECT_EQ(level->stars, (std::vector<int>{1000, 2000, 3000}));
    EXPECT_EQ(level->levelType, hexpop::ELevelTypes::Vertical);
    EXPECT_EQ(level->levelMode, hexpop::ELevelMode::Moves);
    EXPECT_TRUE(level->holes);
    EXPECT_TRUE(level->targets.empty());
    EXPECT_FALSE(level->tutorial.has_value());
    EXPECT_EQ(level->randomBallColors, (std::array<bool, 6>{true, true, true, true, false, false}));
}

TEST_F(LevelRecordTest, ABadLevelFileGivesOneErrorNamingTheFileAndFieldAndNoLevel) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::string file = (dir / "Levels/Level_7.json").string() + ": ";
    // Each expected text is the start of the error, beginning with the file's path. The case
    // without a template writes one cell and replaces the first closing bracket with a second,
    // faulty cell, hence index 1 in the message. The oversized numbers are chosen so that cutting
    // them to 32 bits would give a plausible value: 4294967301 is 2^32 + 5 and would pass as 5
    // moves, -4294967293 as 3, and a sizeX of 4294967306 as 10.
    std::vector<Case> cases = {
        {"too few cells", LevelJson(10, 20, 180),
         file + "Blocks holds 180 cells, sizeX × sizeY needs 200"},
        {"not JSON", "{\"sizeX\": ", file},
        {"unknown type", LevelJson(2, 1, 2, R"("levelType": "Diagonal")"),
         file + "field 'levelType' unknown value \"Diagonal\" (one of Vertical, Rotating)"},
        {"unknown mode", LevelJson(2, 1, 2, R"("levelMode": "Turns")"), file + "field 'levelMode'"},
        {"unknown target kind",
         LevelJson(2, 1, 2, R"("targets": [{"target": "Nope", "count": 3}])"),
         file + "field 'targets[0].target' names an unknown target kind \"Nope\""},
        {"layer without template",
         LevelJson(2, 1, 1, "")
             .replace(LevelJson(2, 1, 1, "").find("]"), 1, R"(,{"cover": {"rotation": 30}}])"),
         file + "field 'Blocks[1].cover.Template' is missing"},
        {"two stars", LevelJson(2, 1, 2, R"("stars": [100, 200])"),
         file + "field 'stars' must hold three"},
        {"stars not ascending", LevelJson(2, 1, 2, R"("stars": [300, 200, 400])"),
         file + "field 'stars' must be ascending"},
        {"five colours",
         LevelJson(2, 1, 2, R"("randomBallColors": [true, true, true, true, true])"),
         file + "field 'randomBallColors' expected 6 entries, got 5"},
        {"random ball without colours",
         R"({"sizeX": 2, "sizeY": 1, "randomBallColors": [false, false, false, false, false, false],
             "Blocks": [{"levelElement": {"Template": "1RandomBall"}}, {}]})",
         file + "field 'randomBallColors' enables no colour"},
        {"no moves", LevelJson(2, 1, 2, R"("moves": 0)"),
         file + "field 'moves' must be at least 1"},
        {"negative size", LevelJson(-3, 1, 0), file + "field 'sizeX' must lie between 2 and 64"},
        {"cell not an object", R"({"sizeX": 2, "sizeY": 1, "Blocks": [1, {}]})",
         file + "field 'Blocks[0]' expected an object"},
        // Numbers that do not fit their field are refused, never wrapped to one that does.
        {"moves past 2^32", LevelJson(2, 1, 2, R"("moves": 4294967301)"),
         file + "field 'moves' expected a whole number from -2147483648 to 2147483647, got " +
             "4294967301"},
        {"moves below -2^32", LevelJson(2, 1, 2, R"("moves": -4294967293)"),
         file + "field 'moves' expected a whole number from"},
        {"moves 2^63 - 1", LevelJson(2, 1, 2, R"("moves": 9223372036854775807)"),
         file + "field 'moves' expected a whole number from"},
        {"sizeX past 2^32", R"({"sizeX": 4294967306, "sizeY": 1, "Blocks": []})",
         file + "field 'sizeX' expected a whole number from"},
        // Enumeration values that do not exist, by number.
        {"type 2", LevelJson(2, 1, 2, R"("levelType": 2)"),
         file + "field 'levelType' unknown value 2 (one of Vertical, Rotating)"},
        {"type 99", LevelJson(2, 1, 2, R"("levelType": 99)"), file + "field 'levelType'"},
        {"type -1", LevelJson(2, 1, 2, R"("levelType": -1)"), file + "field 'levelType'"},
        {"mode 7", LevelJson(2, 1, 2, R"("levelMode": 7)"),
         file + "field 'levelMode' unknown value 7"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the same Level_7 file, so the held records are dropped first and the
        // load has to read the new text.
        engine->records().Clear();
        Write("Levels/Level_7.json", c.text);
        std::string error;
        EXPECT_EQ(Load("Level_7", &error), nullptr);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. Cases may therefore leave out the tail of a message, as the one for broken
        // JSON does by giving just the path.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST(LevelNumber, TheNumberIsTheDigitsOfTheName) {
    hx::Log::SetConsole(false);
    struct Case {
        const char* name;
        int number;
    };
    // All digits of the name are joined before parsing, so Bonus2_Level4 gives 2 and 4 as 24, and
    // leading zeros vanish. A name without digits, or with a number too large for an int such as
    // 123456789012, gives -1 and exactly one error.
    for (Case c :
         {Case{"Level_12", 12}, Case{"Level_1", 1}, Case{"Level_007", 7}, Case{"Bonus2_Level4", 24},
          Case{"Level_", -1}, Case{"", -1}, Case{"Level_123456789012", -1}}) {
        SCOPED_TRACE(c.name);
        Level level;
        level.name = c.name;
        hx::Log::StartCapture();
        EXPECT_EQ(level.Number(), c.number);
        auto logged = hx::Log::StopCapture();
        if (c.number < 0) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0].text, "Unable to parse the numeric part from the level name.");
        } else {
            EXPECT_TRUE(logged.empty());
        }
    }
}

TEST(LevelEditing, ClearAndResizeKeepTheGridUsable) {
    Level level;
    EXPECT_TRUE(level.IsEmpty());
    // An odd width is set first to show that Clear restores the 10 × 20 grid and does not just
    // refill the current size.
    level.sizeX = 4;
    level.Clear();
    EXPECT_EQ(level.sizeX, 10);
    EXPECT_EQ(level.sizeY, 20);
    EXPECT_EQ(level.Length(), 200);
    EXPECT_FALSE(level.IsEmpty());
    level.Blocks[150].levelElement.Template = "Ball 0";
    level.sizeX = 8;
    level.sizeY = 0;
    // Resize sets the number of cells to exactly what is asked and raises the unusable sizes, here
    // 8 to 10 and 0 to 1. The sizes are not worked out from the count, as 120 cells beside 10 × 1
    // show. The ball in cell 150 is cut off.
    level.Resize(120);
    EXPECT_EQ(level.Length(), 120);
    EXPECT_EQ(level.sizeX, 10);
    EXPECT_EQ(level.sizeY, 1);
    // Growing again appends cells 120 to 129, and the new cells start empty.
    level.Resize(130);
    EXPECT_TRUE(level.Blocks[125].IsEmpty());
}

TEST_F(LevelRecordTest, ABrushFillsTheLayerItsTemplateCallsForCoverFirst) {
    LevelItem cell;
    // Ball 0 has no component that calls for a special layer, so it lands in levelElement.
    cell.Apply(LevelItemElement("Ball 0", hexpop::EBrushType::Apply));
    EXPECT_EQ(cell.levelElement.Template, "Ball 0");
    // A template with a cover goes to the cover layer even though it holds a ball.
    cell.Apply(LevelItemElement("Glass Ball", hexpop::EBrushType::Apply));
    EXPECT_EQ(cell.cover.Template, "Glass Ball");
    EXPECT_EQ(cell.levelElement.Template, "Ball 0");
    cell.Apply(LevelItemElement("Extra Moves", hexpop::EBrushType::Apply));
    EXPECT_EQ(cell.label.Template, "Extra Moves");
    // A kind registered later is known from then on.
    cell.Apply(LevelItemElement("Baby", hexpop::EBrushType::Apply));
    // Until its component is registered, Baby counts as an ordinary element and replaces the ball
    // in levelElement.
    EXPECT_EQ(cell.levelElement.Template, "Baby");
    LevelItem::RegisterLayerComponent("HiddenBaby", EAttachableLayer::Hidden);
    cell.levelElement = LevelItemElement("Ball 0", hexpop::EBrushType::Apply);
    cell.Apply(LevelItemElement("Baby", hexpop::EBrushType::Apply));
    EXPECT_EQ(cell.hidden.Template, "Baby");

    // The elements are pointers into the cell itself, in a fixed order, so they are valid only as
    // long as the cell lives.
    auto elements = cell.GetElements();
    EXPECT_EQ(elements[0], &cell.levelElement);
    EXPECT_EQ(elements[1], &cell.cover);
    EXPECT_EQ(elements[4], &cell.holding);

    // A brush without a template wipes the whole cell at once; at this point levelElement, cover,
    // label and hidden are all filled.
    cell.Apply(LevelItemElement{});
    EXPECT_TRUE(cell.IsEmpty());
}

TEST(LevelEditing, RemoveOneLayerTakesTheTopmostLayerFirst) {
    LevelItem cell;
    cell.levelElement.Template = "Ball 0";
    cell.cover.Template = "Glass";
    // Each call empties one layer only, so the ball under the cover survives until the second
    // call.
    cell.RemoveOneLayer();
    EXPECT_TRUE(cell.cover.IsEmpty());
    EXPECT_FALSE(cell.levelElement.IsEmpty());
    cell.RemoveOneLayer();
    EXPECT_TRUE(cell.IsEmpty());

    cell.holding.Template = "Holder";
    cell.label.Template = "Extra Moves";
    // The same rule for another pair: holding goes before label.
    cell.RemoveOneLayer();
    EXPECT_TRUE(cell.holding.IsEmpty());
    EXPECT_FALSE(cell.label.IsEmpty());
}

TEST(LevelEditing, BrushKindsAndEmptiness) {
    // The brush type alone decides what the brush is, so a remove brush may carry a template, and
    // the last check shows that it may also have none.
    LevelItemElement remove("Ball 0", hexpop::EBrushType::RemoveBlock);
    EXPECT_TRUE(remove.IsRemoveBlock());
    EXPECT_FALSE(remove.IsRemoveLayerBrush());
    EXPECT_FLOAT_EQ(remove.rotation, 0);
    EXPECT_TRUE(LevelItemElement{}.IsEmpty());
    EXPECT_TRUE(LevelItemElement("", hexpop::EBrushType::RemoveLayer).IsRemoveLayerBrush());
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/system/GameHooks.h"
#include "tests/support/QuietEngine.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using hexpop::Level;
using hexpop::LevelLoader;

// A 2 × 1 level: one ball in the only cell of row 0.
std::string SmallLevel(int moves) {
    return R"({"moves": )" + std::to_string(moves) +
           R"(, "sizeX": 2, "sizeY": 1, "Blocks": [{"levelElement": {"Template": "Ball 1"}}, {}]})";
}

// An engine over a content folder of its own with a few level records.
class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = hexpop::testsupport::ScratchDir("levels");
        fs::create_directories(dir / "Levels");
        Write("Level_1", SmallLevel(11));
        Write("Level_7", SmallLevel(17));
        Write("Bonus", SmallLevel(33));
        Write("Level_8", R"({"moves": 5, "sizeX": 2, "sizeY": 1, "Blocks": [{}, )");  // cut off
        Write("Level_9", R"({"moves": 5, "sizeX": 4, "sizeY": 3, "Blocks": [{}, {}]})");
        engine = hexpop::testsupport::QuietEngine(dir.string());
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Levels" / (name + ".json")) << text;
    }
    hx::Prefs& prefs() { return engine->prefs(); }
    LevelLoader& loader() { return LevelLoader::instance(); }
    // Loads by the stored keys, counting the notifications.
    std::shared_ptr<const Level> LoadStored() {
        return loader().LoadLevel(std::shared_ptr<const Level>{});
    }

    fs::path dir;
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(LevelLoaderTest, LoadsByNumberAndKeepsTheLevelAsCurrent) {
    auto level = loader().LoadLevel(7);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->moves, 17);
    EXPECT_EQ(level->name, "Level_7");
    EXPECT_EQ(level->Number(), 7);
    EXPECT_EQ(loader().CurrentLevel, level);
}

TEST_F(LevelLoaderTest, StoredKeysChooseTheLevelAndTellTheSubscribers) {
    int told = 0;
    LevelLoader::OnLevelLoaded().push_back([&] {
        ++told;
        EXPECT_TRUE(LevelLoader::instance().CurrentLevel);  // stored before the call
    });
    // Nothing stored: "OpenLevel" defaults to 1.
    EXPECT_EQ(LoadStored()->moves, 11);
    EXPECT_EQ(told, 1);

    prefs().SetInt("OpenLevel", 7);
    EXPECT_EQ(LoadStored()->moves, 17);
    EXPECT_EQ(told, 2);

    // A name wins once, then the key is gone and the number is used again.
    prefs().SetString("OpenLevelName", "Bonus");
    EXPECT_EQ(LoadStored()->moves, 33);
    EXPECT_FALSE(prefs().HasKey("OpenLevelName"));
    EXPECT_EQ(LoadStored()->moves, 17);
    EXPECT_EQ(told, 4);

    // A level handed in directly is kept as it is and tells nobody.
    auto own = std::make_shared<Level>();
    own->moves = 3;
    EXPECT_EQ(loader().LoadLevel(own), own);
    EXPECT_EQ(loader().CurrentLevel, own);
    EXPECT_EQ(told, 4);
}

TEST_F(LevelLoaderTest, MissingAndBrokenLevelsLeaveNoLevelAndSayWhy) {
    int told = 0;
    LevelLoader::OnLevelLoaded().push_back([&] { ++told; });
    struct Case {
        const char* what;
        int number;            // by number, or
        const char* name;      // by a stored name
        const char* expected;  // in the error
    } cases[] = {
        {"missing number", 42, nullptr, "Levels/Level_42"},
        {"cut-off JSON", 8, nullptr, "not valid JSON"},
        {"too few cells", 9, nullptr, "sizeX × sizeY needs 12"},
        {"missing name", 0, "Nope", "Levels/Nope"},
        {"name leaving the folder", 0, "../../etc/passwd", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loader().LoadLevel(1);
        ASSERT_TRUE(loader().CurrentLevel);
        hx::Log::StartCapture();
        std::shared_ptr<const Level> got;
        if (c.name) {
            prefs().SetString("OpenLevelName", c.name);
            got = LoadStored();
            EXPECT_FALSE(prefs().HasKey("OpenLevelName"));  // a bad name does not stick
        } else {
            got = loader().LoadLevel(c.number);
        }
        auto log = hx::Log::StopCapture();
        EXPECT_FALSE(got);
        EXPECT_FALSE(loader().CurrentLevel);
        std::string all;
        for (auto& e : log)
            if (e.level == hx::ELogLevel::Error) all += e.text + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
    EXPECT_EQ(told, 0);  // nobody is told of a level that did not load
}

TEST_F(LevelLoaderTest, AResetForgetsTheLevelButKeepsTheSubscribers) {
    LevelLoader::InstallHooks();
    auto& hooks = hexpop::GameHooks::Get();
    int told = 0;
    LevelLoader::OnLevelLoaded().push_back([&] { ++told; });
    prefs().SetInt("OpenLevel", 7);
    hooks.loadLevel();
    ASSERT_TRUE(hooks.currentLevel());
    EXPECT_EQ(hooks.currentLevel()->moves, 17);
    hooks.resetLevelLoader();
    EXPECT_EQ(hooks.currentLevel(), nullptr);
    hooks.loadLevel();
    EXPECT_EQ(told, 2);
}

}  // namespace

/*
 * Tests saved preferences, first the typed interface in memory and then the SQLite store on disk.
 * Setters change only the store object until Save writes the changes out, and the tests prove this
 * by opening the same path again through a second object. Each test gets its own folder, and the
 * database file does not exist until a test creates it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        // The process id and test name keep test processes that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("hexpop-prefs-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(PrefsTest, TypedValuesWithDefaults) {
    hx::MemoryPrefs p;
    p.SetInt("Coins", 5);
    p.SetFloat("Volume", 0.5f);
    p.SetString("Day", "2026-12-23");
    EXPECT_EQ(p.GetInt("Coins"), 5);
    EXPECT_EQ(p.GetInt("Missing", 7), 7);
    EXPECT_EQ(p.GetInt("Day", 3), 3);  // a value of another type reads as the default
    EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(p.GetString("Day"), "2026-12-23");
    p.DeleteKey("Coins");
    EXPECT_FALSE(p.HasKey("Coins"));
}

// A forked child plays the part of a game that is killed. It saves 120, changes the value to 999
// without saving, and dies; the parent must then read 120.
TEST_F(PrefsTest, ASavedValueSurvivesAKillAndAnUnsavedOneDoesNot) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        hx::SqlitePrefs p(path);
        p.SetInt("Coins", 120);
        p.SetString("Name", "saved");
        p.Save();
        p.SetInt("Coins", 999);  // never saved
        // SIGKILL cannot be caught, so neither the destructor of p nor an exit handler gets a
        // chance to write the unsaved value.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // Waits until the child is dead before the store is reopened. The check below confirms that it
    // died from a signal and did not exit normally.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    hx::SqlitePrefs again(path);
    EXPECT_EQ(again.GetInt("Coins"), 120);
    EXPECT_EQ(again.GetString("Name"), "saved");
}

TEST_F(PrefsTest, DeletesAreSavedToo) {
    {
        hx::SqlitePrefs p(path);
        p.SetInt("A", 1);
        p.SetInt("B", 2);
        p.Save();
        p.DeleteKey("A");
        p.Save();
    }
    hx::SqlitePrefs p(path);
    EXPECT_FALSE(p.HasKey("A"));
    EXPECT_EQ(p.GetInt("B"), 2);
}

// Opening must not fail on a damaged file. The old file is kept under the name given by
// movedAside, one error is logged, and an empty store takes its place.
TEST_F(PrefsTest, ACorruptStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    std::ofstream(path) << "this is not a database, just garbage bytes \x01\x02\x03 ............";
    hx::Log::StartCapture();
    hx::SqlitePrefs p(path);
    auto log = hx::Log::StopCapture();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, hx::ELogLevel::Error);
    EXPECT_NE(log[0].text.find("moved to"), std::string::npos);
    EXPECT_FALSE(p.movedAside().empty());
    EXPECT_TRUE(fs::exists(p.movedAside()));
    EXPECT_EQ(p.GetInt("Coins", 10), 10);
    // The replacement must be a working store at the original path: values save and can be read by
    // a second object.
    p.SetInt("Coins", 3);
    EXPECT_TRUE(p.Save());
    hx::SqlitePrefs again(path);
    EXPECT_EQ(again.GetInt("Coins"), 3);
}

}  // namespace

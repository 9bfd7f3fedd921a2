/*
 * Tests the key-value store for settings, both in memory and in an SQLite file. Most tests save
 * through one SqlitePrefs and then open another on the same path, so the values they check come
 * from disk and not from the first object's memory. Damage is done from outside, with raw bytes or
 * direct SQL, and the captured log shows how opening the store reports it. File permissions are
 * read back through stat.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        dir = hexpop::testsupport::ScratchDir("prefs");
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

TEST_F(PrefsTest, ASavedValueSurvivesAKillAndAnUnsavedOneDoesNot) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not leave this block, or it would run the rest of the test alongside its
    // parent.
    if (child == 0) {
        hx::SqlitePrefs p(path);
        p.SetInt("Coins", 120);
        p.SetString("Name", "saved");
        p.Save();
        p.SetInt("Coins", 999);  // never saved
        // SIGKILL cannot be caught and no destructor runs, so nothing can write 999 on the way
        // out.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // The store is reopened after the child is dead. The status then tells a death by signal from
    // an ordinary exit, which would mean the kill was not reached.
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
        // A is already a row in the file by now, so the next Save has to remove it there and not
        // merely leave it out.
        p.DeleteKey("A");
        p.Save();
    }
    hx::SqlitePrefs p(path);
    EXPECT_FALSE(p.HasKey("A"));
    EXPECT_EQ(p.GetInt("B"), 2);
}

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
    // A fresh store must have taken the place of the moved file, so that saving to the same path
    // works again.
    p.SetInt("Coins", 3);
    EXPECT_TRUE(p.Save());
    hx::SqlitePrefs again(path);
    EXPECT_EQ(again.GetInt("Coins"), 3);
}

// Rows a broken or foreign writer may leave: each reads as a key that is not stored, the
// rest of the store as it is, with one warning and nothing moved aside.
TEST_F(PrefsTest, RowsOfTheWrongShapeReadAsMissingKeys) {
    {
        // Creates the table that the raw INSERT statements need, plus one good row that must
        // survive beside the bad ones.
        hx::SqlitePrefs p(path);
        p.SetInt("Coins", 7);
        p.Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The columns are the key, a kind (0 integer, 1 float, 2 text) and one value column per kind.
    // The first eight rows are broken and the last two good, hence the 8 in the warning.
    // 1099511627776 is 2^40, too big for a 32-bit integer, and 1e300 is too big for a float.
    const char* rows =
        "INSERT INTO prefs VALUES(NULL, 0, 1, NULL, NULL);"           // no key
        "INSERT INTO prefs VALUES(X'4C69666500', 0, 1, NULL, NULL);"  // a blob for a key
        "INSERT INTO prefs VALUES('Kind', 7, 1, NULL, NULL);"
        "INSERT INTO prefs VALUES('NoInt', 0, NULL, NULL, NULL);"
        "INSERT INTO prefs VALUES('TextInt', 0, 'abc', NULL, NULL);"
        "INSERT INTO prefs VALUES('HugeInt', 0, 1099511627776, NULL, NULL);"
        "INSERT INTO prefs VALUES('HugeFloat', 1, NULL, 1e300, NULL);"
        "INSERT INTO prefs VALUES('NoText', 2, NULL, NULL, NULL);"
        "INSERT INTO prefs VALUES('Volume', 1, NULL, 0.25, NULL);"
        "INSERT INTO prefs VALUES('Day', 2, NULL, NULL, '2026-06-15');";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    hx::Log::StartCapture();
    hx::SqlitePrefs p(path);
    auto log = hx::Log::StopCapture();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, hx::ELogLevel::Warning);
    EXPECT_NE(log[0].text.find("8 entries of the wrong shape"), std::string::npos) << log[0].text;
    EXPECT_TRUE(p.movedAside().empty());
    EXPECT_EQ(p.GetInt("Coins"), 7);
    EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(p.GetString("Day"), "2026-06-15");
    // Six names for eight bad rows: the other two have no text key to ask for.
    for (const char* key : {"Kind", "NoInt", "TextInt", "HugeInt", "HugeFloat", "NoText"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(p.HasKey(key));
    }
    // A value saved under such a key replaces the row.
    p.SetInt("HugeInt", 3);
    ASSERT_TRUE(p.Save());
    hx::SqlitePrefs again(path);
    EXPECT_EQ(again.GetInt("HugeInt"), 3);
}

TEST_F(PrefsTest, TheStoreIsReadableByItsOwnerOnly) {
    auto mode = [](const std::string& file) {
        // The word struct is needed, since the function stat hides the type of the same name.
        struct stat st {};
        EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
        // The mask drops the file type bits and keeps the nine permission bits.
        return st.st_mode & 0777;
    };
    const std::string nested = (dir / "new" / "prefs.db").string();
    {
        hx::SqlitePrefs p(nested);
        p.SetInt("Coins", 1);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(mode(nested), 0600u);
        // Checked while p is still open, because SQLite normally deletes the -wal file when the
        // last connection closes.
        EXPECT_EQ(mode(nested + "-wal"), 0600u);
        EXPECT_EQ(mode((dir / "new").string()), 0700u);  // the folder it made
    }
    // A store left readable by others is closed to them when opened.
    std::ofstream(path).close();
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    hx::SqlitePrefs p(path);
    EXPECT_EQ(mode(path), 0600u);
}

}  // namespace

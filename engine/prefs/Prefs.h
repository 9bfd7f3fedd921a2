#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hx {

// Key-value preferences: int, float and text values by key. Set values live in memory until
// Save writes them; a saved value survives a kill of the process.
class Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~Prefs() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every change since the last save; true when it is on disk (or nothing to do).
    virtual bool Save() {
        dirty_.clear();
        deleted_.clear();
        return true;
    }
    const std::map<std::string, Value>& values() const { return values_; }

protected:
    void Set(const std::string& key, Value value);
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    std::set<std::string> deleted_;
    bool deleteAll_ = false;
};

// Preferences that live only as long as the process (tests, headless runs without a data
// folder).
class MemoryPrefs final : public Prefs {};

// Preferences in an SQLite file. A file that cannot be opened or read is moved aside with
// one clear error, and the game starts from defaults.
class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;
    bool Save() override;
    const std::string& path() const { return path_; }
    // Where a broken store was moved to, if it was.
    const std::string& movedAside() const { return movedAside_; }

private:
    bool Open();
    bool Load();
    // One row as a key and its value; none for a row of the wrong shape (no text key, an
    // unknown kind, a value missing or not of its kind, a number that does not fit).
    static std::optional<std::pair<std::string, Value>> ReadRow(sqlite3_stmt* st);
    void Close();
    void MoveAside(const std::string& reason);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
};

// The user data folder: --data-dir, else $XDG_DATA_HOME/hexpop, else ~/.local/share/hexpop.
std::string DefaultDataDir();
// The user cache folder (files the game can make again): $XDG_CACHE_HOME/hexpop, else
// ~/.cache/hexpop.
std::string DefaultCacheDir();

}  // namespace hx

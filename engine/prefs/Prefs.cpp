/*
 * Keeps typed preferences in a map and, in SqlitePrefs, stores them in an SQLite table. Reads and
 * changes touch memory only; the changes also leave records that Save replays in one transaction.
 * A database that cannot be opened or read is set aside and a fresh one tried once. Save writes
 * the variant's index as a row's kind and ReadRow takes 0 as int, 1 as float and 2 as string, so
 * reordering the variant's types would change what stored rows mean.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace hx {

namespace fs = std::filesystem;

// Types are not converted: a key holding the float 3 gives defaultValue here, just like a missing
// key.
int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

// A key is in dirty_ or deleted_, not both, so the last call before a save decides what is stored.
void Prefs::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
    deleted_.erase(key);
}

// The key is recorded even when it is not in the map, so a row that Load left out can still be
// deleted.
void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.erase(key);
    deleted_.insert(key);
}

// Earlier records are moot once the table is to be emptied. A later Set adds to dirty_ again and
// survives, because Save empties the table first.
void Prefs::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    deleteAll_ = true;
}

// A variable set to an empty string counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/hexpop.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "hexpop").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "hexpop").string();
    return (fs::temp_directory_path() / "hexpop").string();
}

std::string DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "hexpop").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".cache" / "hexpop").string();
    return (fs::temp_directory_path() / "hexpop-cache").string();
}

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        // Only a folder made here is narrowed to its owner; one that existed keeps its mode.
        fs::permissions(dir, fs::perms::owner_all, ec);
    }
    // A failed step has already set the file aside, so the second Open starts on a new one. The
    // clear drops rows read before the failure. If the second try fails too, db_ stays null:
    // preferences work in memory and Save returns false.
    if (!Open() || !Load()) {
        Close();
        values_.clear();
        if (Open()) Load();
    }
}

SqlitePrefs::~SqlitePrefs() {
    Close();
}

void SqlitePrefs::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The reason is already a copy when SQLite's message is passed in, which matters because Close
// frees the connection that owns the message.
void SqlitePrefs::MoveAside(const std::string& reason) {
    Close();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    movedAside_ = path_ + ".broken-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path_, movedAside_, ec);
    // The path must be free for the next Open, so a file that cannot be renamed is removed.
    if (ec) fs::remove(path_, ec);
    Log::Error("Preferences at " + path_ + " could not be read (" + reason + "); moved to " +
               movedAside_ + ", starting from defaults");
}

bool SqlitePrefs::Open() {
    // The store is the player's own: readable by its owner only. SQLite gives its journal
    // files the mode of the database file.
    if (int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    std::error_code ec;
    // The mode given at creation does not affect a file that already existed, so it is set again
    // here.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it carries the message and
        // MoveAside closes it.
        MoveAside(db_ ? sqlite3_errmsg(db_) : "cannot open");
        return false;
    }
    // Set before the first statement, so that a lock held by another process is waited on for up
    // to a second.
    sqlite3_busy_timeout(db_, 1000);
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
        " ivalue INTEGER, fvalue REAL, svalue TEXT);";
    char* err = nullptr;
    // sqlite3_open reads the file lazily, so one that is not a database is first noticed here.
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string reason = err ? err : "schema";
        sqlite3_free(err);
        MoveAside(reason);
        return false;
    }
    return true;
}

bool SqlitePrefs::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs", -1, &st,
                           nullptr) != SQLITE_OK) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    int misshapen = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (auto entry = ReadRow(st))
            values_[entry->first] = std::move(entry->second);
        else
            ++misshapen;
    }
    // Must come before MoveAside, since sqlite3_close refuses to close a connection with an open
    // statement.
    sqlite3_finalize(st);
    // Any other code means reading broke off midway, so the rows so far are not the whole store.
    if (rc != SQLITE_DONE) {
        MoveAside(sqlite3_errmsg(db_));
        return false;
    }
    // Such a row reads as a key that is not stored; a later save of the key replaces it.
    if (misshapen > 0)
        Log::Warning("Preferences at " + path_ + ": " + std::to_string(misshapen) +
                     " entries of the wrong shape were left out");
    return true;
}

// Column types are checked before values are read, because SQLite lets a column hold other types
// and converts silently: the text "abc" would read as the integer 0.
std::optional<std::pair<std::string, Prefs::Value>> SqlitePrefs::ReadRow(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER)
        return std::nullopt;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int64(st, 1)) {
        case 0: {
            if (sqlite3_column_type(st, 2) != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // The column holds 64 bits: 3000000000 would turn into -1294967296 if narrowed to int,
            // so the row is refused.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return std::pair{key, Value(static_cast<int>(v))};
        }
        case 1: {
            const int type = sqlite3_column_type(st, 3);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            const double v = sqlite3_column_double(st, 3);
            // A finite double can still exceed a float, as 1e300 does, and casting it would be
            // undefined.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return std::nullopt;
            return std::pair{key, Value(static_cast<float>(v))};
        }
        case 2: {
            if (sqlite3_column_type(st, 4) != SQLITE_TEXT) return std::nullopt;
            return std::pair{
                key, Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 4))))};
        }
        default:
            return std::nullopt;
    }
}

// Each step runs only while ok holds. On failure the transaction is rolled back and the change
// records stay, so the next Save tries them all again.
bool SqlitePrefs::Save() {
    if (!db_) return false;
    if (dirty_.empty() && deleted_.empty() && !deleteAll_) return true;
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows before anything
    // is changed.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && deleteAll_)
        ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Null until prepared, which sqlite3_finalize accepts when an earlier step failed.
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_,
                                  "INSERT OR REPLACE INTO prefs (key, kind, ivalue, fvalue, svalue)"
                                  " VALUES (?, ?, ?, ?, ?)",
                                  -1, &put, nullptr) == SQLITE_OK;
    for (auto it = deleted_.begin(); ok && it != deleted_.end(); ++it) {
        sqlite3_bind_text(del, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        // A statement must be reset before its parameters can be bound for the next key.
        sqlite3_reset(del);
    }
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        auto v = values_.find(*it);
        if (v == values_.end()) continue;
        sqlite3_bind_text(put, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, static_cast<int>(v->second.index()));
        // Bindings outlive a reset. Without these nulls, a string saved after the int 5 would
        // carry 5 in its ivalue.
        sqlite3_bind_null(put, 3);
        sqlite3_bind_null(put, 4);
        sqlite3_bind_null(put, 5);
        if (auto* i = std::get_if<int>(&v->second)) sqlite3_bind_int(put, 3, *i);
        if (auto* f = std::get_if<float>(&v->second)) sqlite3_bind_double(put, 4, *f);
        if (auto* s = std::get_if<std::string>(&v->second))
            sqlite3_bind_text(put, 5, s->c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(put);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The message is read before ROLLBACK, whose own outcome would replace it.
        Log::Error(std::string("Preferences could not be saved: ") + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    dirty_.clear();
    deleted_.clear();
    deleteAll_ = false;
    return true;
}

}  // namespace hx

#pragma once

#include <string>
#include <vector>

namespace hexpop {

// Every key the game keeps in the preferences, with the default a read takes when the key
// is not stored. Keys whose default depends on settings or the clock ("Coins", "Life",
// "Boost_" + name, "DailyBonusDay", "LastDisabledTime") are read by their owners.
namespace StoredKeys {

inline constexpr const char* Coins = "Coins";
inline constexpr const char* Life = "Life";
inline constexpr const char* BoostPrefix = "Boost_";
inline constexpr const char* Level = "Level";
inline constexpr const char* LevelScorePrefix = "LevelScore";
inline constexpr const char* OpenLevel = "OpenLevel";
inline constexpr const char* OpenLevelName = "OpenLevelName";
inline constexpr const char* Test = "test";
inline constexpr const char* DailyBonusDay = "DailyBonusDay";
inline constexpr const char* RewardStreak = "RewardStreak";
// The day tile whose reward was shown but not yet collected (-1: none), so a game killed
// with the daily bonus open shows that reward again instead of losing it.
inline constexpr const char* DailyBonusPending = "DailyBonusPending";
inline constexpr const char* LastDisabledTime = "LastDisabledTime";
inline constexpr const char* ElapsedTime = "ElapsedTime";
inline constexpr const char* FreeSpin = "FreeSpin";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* SoundVolume = "soundVolume";
inline constexpr const char* MusicVolume = "musicVolume";
inline constexpr const char* Npa = "npa";

enum class EKind { Int, Float, String };

struct Entry {
    const char* key;
    EKind kind;
    int intDefault;      // for Int
    float floatDefault;  // for Float
};

// The keys with a fixed default.
const std::vector<Entry>& Table();
const Entry* Find(const std::string& key);

// Stored value, or the table's default (0 / empty for keys not in the table).
int GetInt(const std::string& key);
float GetFloat(const std::string& key);
std::string GetString(const std::string& key);

std::string LevelScoreKey(int levelNumber);

}  // namespace StoredKeys
}  // namespace hexpop

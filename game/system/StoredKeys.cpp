/*
 * Keeps the preference defaults in a single table, so that reads of the same key in different
 * places agree on the value used when nothing is stored. Find scans the table by text, and the int
 * and float getters pass the entry's default on to the preferences.
 */
#include "game/system/StoredKeys.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace hexpop::StoredKeys {

const std::vector<Entry>& Table() {
    // Built once, on the first call, and never changed, so the pointers Find returns stay valid.
    static const std::vector<Entry> table = {
        {Level, EKind::Int, 1, 0},
        {OpenLevel, EKind::Int, 1, 0},
        {OpenLevelName, EKind::String, 0, 0},
        {Test, EKind::Int, 0, 0},
        {RewardStreak, EKind::Int, -1, 0},
        {DailyBonusPending, EKind::Int, -1, 0},
        {ElapsedTime, EKind::Float, 0, 0},
        {FreeSpin, EKind::Int, 0, 0},
        {Music, EKind::Int, 1, 0},
        {Sound, EKind::Int, 1, 0},
        {SoundVolume, EKind::Int, 0, 0},
        {MusicVolume, EKind::Int, 0, 0},
        {Npa, EKind::Int, -1, 0},
    };
    return table;
}

const Entry* Find(const std::string& key) {
    for (auto& e : Table())
        if (key == e.key) return &e;
    return nullptr;
}

int GetInt(const std::string& key) {
    const Entry* e = Find(key);
    // With nothing stored, Level gives 1 and RewardStreak gives -1.
    return hx::Engine::Current().prefs().GetInt(key, e ? e->intDefault : 0);
}

float GetFloat(const std::string& key) {
    const Entry* e = Find(key);
    return hx::Engine::Current().prefs().GetFloat(key, e ? e->floatDefault : 0.0f);
}

std::string GetString(const std::string& key) {
    return hx::Engine::Current().prefs().GetString(key, "");
}

std::string LevelScoreKey(int levelNumber) {
    // Level 12 gives "LevelScore12". These keys have no table entry, so GetInt falls back to 0 for
    // them.
    return std::string(LevelScorePrefix) + std::to_string(levelNumber);
}

}  // namespace hexpop::StoredKeys

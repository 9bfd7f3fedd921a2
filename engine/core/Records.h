#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"

namespace hx {

// Data records by path: "Settings/GameSettings" is content/Settings/GameSettings.json. Each
// file is parsed once and cached. A missing or malformed record logs one clear error and
// yields none; it never throws.
class Records {
public:
    explicit Records(std::string contentDir);

    const std::string& contentDir() const { return contentDir_; }
    // The file behind a path; empty for a path that would leave the content folder.
    std::string FileFor(const std::string& path) const;
    bool Exists(const std::string& path) const;
    // Names (paths without extension) of the records in a folder, sorted.
    std::vector<std::string> List(const std::string& folder) const;

    const Json* LoadJson(const std::string& path);

    // A typed record, read through ReadRecord(const RecordReader&, T&); cached per path.
    // Callers share the one instance, as records are read-only at run time.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path);

    // A record read from a file outside the content folder (--level-file).
    template <class T>
    std::shared_ptr<T> LoadFile(const std::string& file, const std::string& key);

    void Clear();

private:
    const Json* Parse(const std::string& file, const std::string& key);

    std::string contentDir_;
    std::map<std::string, std::unique_ptr<Json>> json_;  // nullptr: failed before
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> typed_;
};

template <class T>
std::shared_ptr<T> Records::Load(const std::string& path) {
    auto key = std::make_pair(path, std::type_index(typeid(T)));
    if (auto it = typed_.find(key); it != typed_.end())
        return std::static_pointer_cast<T>(it->second);
    const Json* j = LoadJson(path);
    std::shared_ptr<T> result;
    if (j) {
        auto value = std::make_shared<T>();
        RecordReader reader(*j, FileFor(path));
        if (reader.Read(*j, *value, "")) {
            result = value;
        } else {
            Log::Error(reader.Error());
        }
    }
    typed_[key] = result;
    return result;
}

template <class T>
std::shared_ptr<T> Records::LoadFile(const std::string& file, const std::string& key) {
    const Json* j = Parse(file, "file:" + key);
    if (!j) return nullptr;
    auto value = std::make_shared<T>();
    RecordReader reader(*j, file);
    if (!reader.Read(*j, *value, "")) {
        Log::Error(reader.Error());
        return nullptr;
    }
    return value;
}

}  // namespace hx

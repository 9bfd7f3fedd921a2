/*
 * Maps record paths to JSON files below the content folder and keeps the parsed documents.
 * LoadJson checks the path and hands file and key to Parse, which answers from the cache or reads
 * the disk. The cache owns the documents, so pointers returned from here hold until Clear().
 */
#include "engine/core/Records.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hx {

namespace fs = std::filesystem;

Records::Records(std::string contentDir) : contentDir_(std::move(contentDir)) {}

std::string Records::FileFor(const std::string& path) const {
    // Paths come from stored preferences too ("OpenLevelName"): never leave the folder.
    fs::path p(path);
    if (path.empty() || p.is_absolute()) return {};
    // Compares whole path components: "Levels/../Settings" is refused though it stays inside,
    // while a name such as "a..b" is accepted.
    for (auto& part : p)
        if (part == "..") return {};
    // The extension is appended to the text, not replaced, so "Level.1" becomes "Level.1.json".
    return (fs::path(contentDir_) / (path + ".json")).string();
}

bool Records::Exists(const std::string& path) const {
    std::string f = FileFor(path);
    std::error_code ec;
    return !f.empty() && fs::is_regular_file(f, ec);
}

std::vector<std::string> Records::List(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(contentDir_) / folder;
    // With the error code a missing folder ends the loop and gives an empty list instead of
    // throwing.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".json")
            out.push_back(folder + "/" + it->path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

const Json* Records::Parse(const std::string& file, const std::string& key) {
    // A hit may be null: the file failed before, and it is neither read nor logged again until
    // Clear().
    if (auto it = json_.find(key); it != json_.end()) return it->second.get();
    std::unique_ptr<Json> result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Record not found: " + key + " (" + file + ")");
    } else {
        std::stringstream buffer;
        buffer << in.rdbuf();
        try {
            result = std::make_unique<Json>(Json::parse(buffer.str()));
        } catch (const Json::parse_error& e) {
            // nlohmann's message carries the line and column.
            Log::Error(file + ": not valid JSON: " + e.what());
        }
    }
    // Taken before the move; the document stays at the same address when its owner goes into the
    // map.
    const Json* raw = result.get();
    json_[key] = std::move(result);
    return raw;
}

const Json* Records::LoadJson(const std::string& path) {
    std::string file = FileFor(path);
    if (file.empty()) {
        Log::Error("Record path refused: \"" + path + "\"");
        return nullptr;
    }
    return Parse(file, path);
}

void Records::Clear() {
    // Ends the life of pointers from LoadJson. Typed records live on for as long as a caller
    // shares them.
    json_.clear();
    typed_.clear();
}

}  // namespace hx

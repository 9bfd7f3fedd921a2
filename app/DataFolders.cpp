/*
 * Finds the folders a run reads its data from by testing a short list of places worked out from
 * the program's own path. A content folder counts only when it holds Settings/GameSettings.json,
 * whether it was named by option or found in the list.
 */
#include "app/DataFolders.h"

namespace hexpop::app {

namespace fs = std::filesystem;

namespace {

// A folder that holds the game's content: its settings are the first thing a run reads.
bool HoldsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "Settings" / "GameSettings.json", ec);
}

}  // namespace

std::vector<fs::path> DataFolderCandidates(const std::string& name) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path folder = program.parent_path();
    // With the program at /opt/bin/hexpop and the name "content" this gives /opt/bin/content, then
    // /opt/share/hexpop/content.
    return {folder / name, folder.parent_path() / "share" / "hexpop" / name};
}

bool ResolveContentDir(CommonOptions& options, std::string& error) {
    if (!options.contentDir.empty()) {
        if (HoldsContent(options.contentDir)) return true;
        error = "no content in " + options.contentDir + " (Settings/GameSettings.json is missing)";
        return false;
    }
    std::string looked;
    for (const fs::path& candidate : DataFolderCandidates("content")) {
        if (HoldsContent(candidate)) {
            options.contentDir = candidate.string();
            return true;
        }
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    error = "no content folder found (looked in " + looked + "); give --content DIR";
    return false;
}

}  // namespace hexpop::app

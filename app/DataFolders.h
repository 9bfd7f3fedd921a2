#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace hexpop::app {

// Where a run finds the game's data without being told: the folder of that name beside the
// program (a build tree links content/ and config/ there), then the installed data folder
// <prefix>/share/hexpop/ beside <prefix>/bin/. In that order; the first that exists wins.
std::vector<std::filesystem::path> DataFolderCandidates(const std::string& name);

// The content folder: --content when given, else the first candidate that holds content.
// False, with a message naming where it looked, when there is none.
bool ResolveContentDir(CommonOptions& options, std::string& error);

}  // namespace hexpop::app

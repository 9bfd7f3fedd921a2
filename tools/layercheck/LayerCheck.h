#pragma once

#include <string>
#include <vector>

#include "tools/layercheck/LayerTable.h"

namespace hexpop::layercheck {

// Checks a source tree against the layer table in its docs/ARCHITECTURE.md: every #include of
// a source file and every library that its CMake files link or name must be one the file's
// library may use. Paths in the findings are relative to root.
std::vector<Finding> CheckTree(const std::string& root,
                               const std::string& tablePage = "docs/ARCHITECTURE.md");

}  // namespace hexpop::layercheck

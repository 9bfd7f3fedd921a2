#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hexpop::layercheck {

// One complaint, printed as "file:line: message".
struct Finding {
    std::string file;
    int line = 0;
    std::string message;

    std::string ToString() const;
};

// A row of the library table: the CMake targets built from the folders (the first is the
// library, any others are programs linked from it) and the names it may use.
struct Library {
    std::vector<std::string> targets;
    std::vector<std::string> folders;
    std::vector<std::string> uses;
    int line = 0;

    const std::string& name() const { return targets.front(); }
};

// A row of the outside-library table: the headers that belong to it (a trailing "/" is a
// folder, "*" matches any run of characters) and its CMake targets.
struct OutsideLibrary {
    std::string name;
    std::vector<std::string> headers;
    std::vector<std::string> targets;
};

// The layer table of docs/ARCHITECTURE.md: which library may use which. A library may use
// the libraries it names and everything they may use; an outside library only when it names
// it itself.
class LayerTable {
public:
    // Reads the two tables out of a markdown page. Problems (unknown names, cycles, a folder
    // claimed twice) are added to errors with the page's line.
    static LayerTable Parse(const std::string& markdown, const std::string& file,
                            std::vector<Finding>& errors);

    const std::vector<Library>& libraries() const { return libraries_; }
    const std::vector<OutsideLibrary>& outside() const { return outside_; }

    // The library built into this target, or none.
    const Library* LibraryOfTarget(const std::string& target) const;
    // The library whose folders hold this folder (exactly: subfolders are their own), or none.
    const Library* LibraryOfFolder(const std::string& folder) const;
    // The outside library a header (as written between < >) belongs to, or none.
    const OutsideLibrary* OutsideOfHeader(const std::string& header) const;
    const OutsideLibrary* OutsideOfTarget(const std::string& target) const;

    // Whether `user` may use the library `used` (itself, named, or named by what it names).
    bool MayUse(const Library& user, const Library& used) const;
    bool MayUse(const Library& user, const OutsideLibrary& used) const;

    // Top folders holding the libraries' folders ("engine", "game", ...): what the check scans.
    std::set<std::string> Roots() const;

private:
    void Close(std::vector<Finding>& errors, const std::string& file);

    std::vector<Library> libraries_;
    std::vector<OutsideLibrary> outside_;
    std::map<std::string, std::set<std::string>> reach_;  // library → libraries it may use
};

}  // namespace hexpop::layercheck

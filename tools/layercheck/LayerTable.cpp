/*
 * Reads the layer table from a markdown page and answers which library may use which. Parse
 * collects the library rows and the outside library rows line by line; Close then checks the names
 * and works out the libraries that each one reaches, directly or through others. The lookups scan
 * the stored rows and return a pointer into the table, or null, so a result is good only while the
 * table lives. Libraries of the tree may be used through a chain of uses, but an outside library
 * must be named in the user's own row. Errors are added to the caller's list and reading goes on.
 */
#include "tools/layercheck/LayerTable.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace hexpop::layercheck {

// Gives "file:line: message", the form compilers use, which many editors can jump to.
std::string Finding::ToString() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

std::string Trim(const std::string& s) {
    // The carriage return is included so that pages with Windows line ends read the same; getline
    // leaves it at the end of the line.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The cells of a markdown table row, or nothing when the line is not a row.
std::vector<std::string> Cells(const std::string& line) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '|') return {};
    std::vector<std::string> cells;
    std::string cell;
    // Starts behind the leading bar, and a cell is stored when its closing bar comes. Text after
    // the last bar is dropped, so "| a | b" has one cell.
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += t[i];
        }
    }
    return cells;
}

// Every `name` in a cell.
std::vector<std::string> Names(const std::string& cell) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = cell.find('`', pos)) != std::string::npos) {
        size_t end = cell.find('`', pos + 1);
        // A backtick without a partner ends the search. Text between the pairs is ignored, so
        // "`a`, `b`" gives a and b.
        if (end == std::string::npos) break;
        out.push_back(cell.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return out;
}

// Recognises the rule under a table's header, such as |---|:-:|. An empty cell does not qualify,
// so a row with a blank cell is not mistaken for one.
bool IsSeparator(const std::vector<std::string>& cells) {
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return !c.empty() && c.find_first_not_of("-: ") == std::string::npos;
    });
}

// The first star matches a run of characters, even an empty one; what follows it is taken
// literally. The length test keeps head and tail from overlapping: "ab*ba" must not match "aba",
// which has 3 characters where 4 are needed.
bool GlobMatch(const std::string& pattern, const std::string& text) {
    size_t star = pattern.find('*');
    if (star == std::string::npos) return pattern == text;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

LayerTable LayerTable::Parse(const std::string& markdown, const std::string& file,
                             std::vector<Finding>& errors) {
    LayerTable table;
    // Says which table the current row belongs to. A line that is not a row ends the table, so
    // rows must follow their header without a gap, and other tables on the page are passed over.
    enum class In { None, Libraries, Outside } in = In::None;
    std::istringstream lines(markdown);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> cells = Cells(line);
        if (cells.empty()) {
            in = In::None;
            continue;
        }
        if (cells.size() == 3 && cells[0] == "library" && cells[1] == "folders" &&
            cells[2] == "uses") {
            in = In::Libraries;
            continue;
        }
        if (cells.size() == 3 && cells[0] == "outside library" && cells[1] == "headers" &&
            cells[2] == "CMake targets") {
            in = In::Outside;
            continue;
        }
        if (in == In::None || IsSeparator(cells)) continue;
        if (cells.size() != 3) {
            errors.push_back({file, number, "a row of the layer table needs three cells"});
            continue;
        }
        if (in == In::Libraries) {
            Library lib;
            lib.targets = Names(cells[0]);
            lib.folders = Names(cells[1]);
            lib.uses = Names(cells[2]);
            lib.line = number;
            // A row without a target is reported and left out, as there would be no name to find
            // the library by.
            if (lib.targets.empty()) {
                errors.push_back({file, number, "a library row names no target"});
                continue;
            }
            table.libraries_.push_back(std::move(lib));
        } else {
            OutsideLibrary out;
            std::vector<std::string> names = Names(cells[0]);
            // Exactly one name is needed, because the uses column refers to the outside library by
            // it.
            if (names.size() != 1) {
                errors.push_back({file, number, "an outside library row names one library"});
                continue;
            }
            out.name = names.front();
            out.headers = Names(cells[1]);
            out.targets = Names(cells[2]);
            table.outside_.push_back(std::move(out));
        }
    }
    if (table.libraries_.empty()) errors.push_back({file, 1, "no layer table found"});
    // Runs after the last row is stored: uses may name a library further down the page, and Close
    // keeps pointers into the list while it works, which adding rows could invalidate.
    table.Close(errors, file);
    return table;
}

void LayerTable::Close(std::vector<Finding>& errors, const std::string& file) {
    std::map<std::string, const Library*> byName;
    std::map<std::string, const Library*> byFolder;
    for (const Library& lib : libraries_) {
        // Each target of a row leads to the same library, so a uses cell may name whichever of
        // them it likes.
        for (const std::string& t : lib.targets) byName[t] = &lib;
        for (const std::string& f : lib.folders) {
            // emplace keeps the first owner of a folder, so the message can name the library that
            // already has it.
            if (auto [it, fresh] = byFolder.emplace(f, &lib); !fresh)
                errors.push_back(
                    {file, lib.line,
                     "folder " + f + " belongs to " + it->second->name() + " already"});
        }
    }
    std::set<std::string> outsideNames;
    for (const OutsideLibrary& o : outside_) outsideNames.insert(o.name);
    for (const Library& lib : libraries_) {
        for (const std::string& u : lib.uses) {
            if (!byName.count(u) && !outsideNames.count(u))
                errors.push_back({file, lib.line,
                                  lib.name() + " uses " + u +
                                      ", which is neither a library nor an "
                                      "outside library of the table"});
        }
    }

    // Depth-first over the named libraries; a library met again on the way is a cycle.
    std::map<std::string, int> state;  // 1 on the way, 2 done
    std::vector<std::string> path;
    // A std::function, because the lambda has to call itself.
    std::function<void(const Library&)> visit = [&](const Library& lib) {
        const std::string& name = lib.name();
        state[name] = 1;
        path.push_back(name);
        // This reference is held while nested visits add entries of their own, so reach_ must be a
        // container whose references survive insertion, as std::map's do.
        std::set<std::string>& reach = reach_[name];
        for (const std::string& u : lib.uses) {
            auto it = byName.find(u);
            // Outside libraries are not followed here; MayUse looks for them in the user's own
            // row.
            if (it == byName.end()) continue;
            const Library& used = *it->second;
            // For a that uses b and b that uses a, the path is a, b when b's use of a is met. The
            // message then reads "a → b → a", starting from where the cycle begins and leaving out
            // what led to it.
            if (state[used.name()] == 1) {
                std::string cycle;
                auto from = std::find(path.begin(), path.end(), used.name());
                for (auto p = from; p != path.end(); ++p) cycle += *p + " → ";
                errors.push_back(
                    {file, lib.line, "the libraries use each other: " + cycle + used.name()});
                reach.insert(used.name());  // reported once, not again at every include
                continue;
            }
            // The used library is finished first, so its reach can be merged in one go. If app
            // uses ui and ui uses core, app reaches both ui and core.
            if (state[used.name()] == 0) visit(used);
            reach.insert(used.name());
            const std::set<std::string>& further = reach_[used.name()];
            reach.insert(further.begin(), further.end());
        }
        path.pop_back();
        state[name] = 2;
    };
    // Starts from each library not yet done, since not all of them need be reachable from the
    // first.
    for (const Library& lib : libraries_)
        if (state[lib.name()] == 0) visit(lib);
}

const Library* LayerTable::LibraryOfTarget(const std::string& target) const {
    for (const Library& lib : libraries_)
        if (std::find(lib.targets.begin(), lib.targets.end(), target) != lib.targets.end())
            return &lib;
    return nullptr;
}

const Library* LayerTable::LibraryOfFolder(const std::string& folder) const {
    for (const Library& lib : libraries_)
        if (std::find(lib.folders.begin(), lib.folders.end(), folder) != lib.folders.end())
            return &lib;
    return nullptr;
}

const OutsideLibrary* LayerTable::OutsideOfHeader(const std::string& header) const {
    // The most particular rule wins: a named header, then a folder, then a pattern.
    for (const OutsideLibrary& o : outside_)
        for (const std::string& h : o.headers)
            if (h.find('*') == std::string::npos && h.back() != '/' && h == header) return &o;
    // A rule ending in a slash covers what lies below that folder, so "SDL2/" takes in
    // "SDL2/SDL.h". Among several matching folders the first in the table wins, not the longest.
    for (const OutsideLibrary& o : outside_)
        for (const std::string& h : o.headers)
            if (h.back() == '/' && header.compare(0, h.size(), h) == 0) return &o;
    for (const OutsideLibrary& o : outside_)
        for (const std::string& h : o.headers)
            if (h.find('*') != std::string::npos && GlobMatch(h, header)) return &o;
    return nullptr;
}

const OutsideLibrary* LayerTable::OutsideOfTarget(const std::string& target) const {
    for (const OutsideLibrary& o : outside_)
        if (std::find(o.targets.begin(), o.targets.end(), target) != o.targets.end()) return &o;
    return nullptr;
}

bool LayerTable::MayUse(const Library& user, const Library& used) const {
    // Compared by address, so both arguments must come from this table and not be copies.
    if (&user == &used) return true;
    auto it = reach_.find(user.name());
    return it != reach_.end() && it->second.count(used.name()) > 0;
}

// Looks at the user's own uses alone. If ui names an outside library and app uses ui, app must
// still name it to include its headers.
bool LayerTable::MayUse(const Library& user, const OutsideLibrary& used) const {
    return std::find(user.uses.begin(), user.uses.end(), used.name) != user.uses.end();
}

std::set<std::string> LayerTable::Roots() const {
    std::set<std::string> roots;
    for (const Library& lib : libraries_)
        for (const std::string& f : lib.folders) roots.insert(f.substr(0, f.find('/')));
    return roots;
}

}  // namespace hexpop::layercheck

/*
 * Walks a source tree and records a finding for each include and CMake link that breaks the layer
 * table. CheckTree reads and parses the table, then a Checker goes through the top folders the
 * table names, in sorted order, and hands C++ sources to CheckSource and CMake files to
 * CheckCMake. Both turn a folder, header or target name into a library through the table and ask
 * MayUse about the pair. Table errors and tree errors go into one shared list, the table's first.
 * The check works on plain text: nothing is preprocessed or evaluated, so an include inside an
 * inactive #if counts as well.
 */
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace hexpop::layercheck {

namespace fs = std::filesystem;

namespace {

// Returns false, leaving out untouched, when the file cannot be opened. An empty file gives an
// empty string and true.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The comparison is exact and case-sensitive, so a file with another extension is not checked as a
// source.
bool IsSource(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

bool IsCMake(const fs::path& p) {
    return p.filename() == "CMakeLists.txt" || p.extension() == ".cmake";
}

// Works on the path text without touching the disk, so both paths must be in the same form.
// Forward slashes are forced because the table writes its folders that way.
std::string Relative(const fs::path& p, const fs::path& root) {
    return p.lexically_relative(root).generic_string();
}

// "engine/ui/Button.h" gives "engine/ui"; a file directly in the root gives an empty string.
std::string Folder(const std::string& relative) {
    size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Holds the table and the findings by reference, so both must outlive it. The root has to be
// canonical already, because included files are made canonical before they are compared with it.
class Checker {
public:
    Checker(fs::path root, const LayerTable& table, std::vector<Finding>& findings)
        : root_(std::move(root)), table_(table), findings_(findings) {}

    void Run() {
        std::vector<fs::path> files;
        // Only the first path parts of the table's folders are walked, so files outside them are
        // not visited. A folder that does not exist is passed over without a finding.
        for (const std::string& top : table_.Roots()) {
            const fs::path dir = root_ / top;
            if (!fs::is_directory(dir)) continue;
            for (auto& entry : fs::recursive_directory_iterator(dir))
                if (entry.is_regular_file()) files.push_back(entry.path());
        }
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            if (IsSource(f)) CheckSource(f);
            if (IsCMake(f)) CheckCMake(f);
        }
    }

private:
    void Add(const std::string& file, int line, std::string message) {
        findings_.push_back({file, line, std::move(message)});
    }

    void CheckSource(const fs::path& path) {
        const std::string rel = Relative(path, root_);
        // The folder must match a table entry exactly. A subfolder does not inherit its parent's
        // library and needs an entry of its own.
        const Library* lib = table_.LibraryOfFolder(Folder(rel));
        if (!lib) {
            // One finding stands for the whole file: without a library there is nothing to check
            // its includes against.
            Add(rel, 1, "the folder " + Folder(rel) + " belongs to no library of the layer table");
            return;
        }
        std::string text;
        if (!ReadFile(path, text)) {
            Add(rel, 1, "cannot be read");
            return;
        }
        // Group 1 is the opening delimiter and group 2 the path, so # include "a/b.h" gives a
        // quote and a/b.h. The anchor at the line start passes over an include behind //, and an
        // include of a macro does not match. Static, so that the pattern is compiled once.
        static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[2];
            if (m[1] == "<")
                CheckOutsideHeader(rel, number, *lib, header);
            else
                CheckOwnHeader(path, rel, number, *lib, header);
        }
    }

    void CheckOutsideHeader(const std::string& rel, int line, const Library& lib,
                            const std::string& header) {
        // A header that no rule covers gives null and passes, so standard headers need no entry in
        // the table.
        const OutsideLibrary* outside = table_.OutsideOfHeader(header);
        if (outside && !table_.MayUse(lib, *outside))
            Add(rel, line,
                lib.name() + " may not include <" + header + "> (" + outside->name +
                    "): the layer table does not let it use " + outside->name);
    }

    void CheckOwnHeader(const fs::path& path, const std::string& rel, int line, const Library& lib,
                        const std::string& header) {
        // Tried from the root first and then beside the including file, so the root wins when both
        // exist.
        fs::path target = root_ / header;
        if (!fs::exists(target)) target = path.parent_path() / header;
        if (!fs::exists(target)) {
            Add(rel, line, "includes \"" + header + "\", which is not in the tree");
            return;
        }
        // Resolves ".." and symbolic links, so that "../ui/Button.h" is judged by the folder it
        // really lies in.
        const std::string targetRel = Relative(fs::weakly_canonical(target), root_);
        const Library* used = table_.LibraryOfFolder(Folder(targetRel));
        if (!used) {
            Add(rel, line,
                lib.name() + " may not include " + targetRel +
                    ", which belongs to no library of the layer table");
            return;
        }
        if (!table_.MayUse(lib, *used))
            Add(rel, line,
                lib.name() + " may not include " + targetRel + " (" + used->name() +
                    "): the layer table does not let it use " + used->name());
    }

    // A parenthesis is a token of its own, which lets CheckCMake match pairs. The line is the one
    // findings point at.
    struct Token {
        std::string text;
        int line;
    };

    // The words of a CMake file, with the line each starts on; comments dropped.
    static std::vector<Token> Tokens(const std::string& text) {
        std::vector<Token> out;
        int line = 1;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            // Tested before the general whitespace branch, because isspace also accepts a newline
            // and the line count would then fall behind.
            if (c == '\n') {
                ++line;
                ++i;
            } else if (c == '#') {
                while (i < text.size() && text[i] != '\n') ++i;
            } else if (c == '(' || c == ')') {
                out.push_back({std::string(1, c), line});
                ++i;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '"') {
                // Runs to the next quote, or to the end of the text if there is none. The word is
                // stored without its quotes.
                size_t end = text.find('"', i + 1);
                if (end == std::string::npos) end = text.size();
                std::string word = text.substr(i + 1, end - i - 1);
                out.push_back({word, line});
                // Added after the token is stored, so a word spanning several lines keeps the line
                // it starts on.
                line += static_cast<int>(std::count(word.begin(), word.end(), '\n'));
                i = end + 1;
            } else {
                size_t start = i;
                while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                       text[i] != '(' && text[i] != ')' && text[i] != '#')
                    ++i;
                out.push_back({text.substr(start, i - start), line});
            }
        }
        return out;
    }

    void CheckCMake(const fs::path& path) {
        const std::string rel = Relative(path, root_);
        std::string text;
        if (!ReadFile(path, text)) return;
        std::vector<Token> tokens = Tokens(text);
        // Looks for a known command followed by an opening parenthesis. The bound leaves room for
        // that second token and also holds for an empty list.
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            const std::string& command = tokens[i].text;
            if (tokens[i + 1].text != "(") continue;
            if (command != "target_link_libraries" && command != "hexpop_library" &&
                command != "add_library" && command != "add_executable")
                continue;
            // The arguments up to the matching parenthesis.
            std::vector<Token> args;
            // The outermost parentheses are dropped and inner ones kept as arguments:
            // add_library(a (b) c) yields a, (, b, ) and c.
            int depth = 0;
            size_t j = i + 1;
            for (; j < tokens.size(); ++j) {
                if (tokens[j].text == "(") {
                    if (depth++ > 0) args.push_back(tokens[j]);
                } else if (tokens[j].text == ")") {
                    if (--depth == 0) break;
                    args.push_back(tokens[j]);
                } else {
                    args.push_back(tokens[j]);
                }
            }
            // Goes on behind the call, so its arguments are not taken for commands. If the
            // parenthesis is never closed, j is the token count and the loop ends.
            i = j;
            // The handlers take the first argument as the target without looking, so an empty call
            // must stop here.
            if (args.empty()) continue;
            if (command == "hexpop_library")
                CheckLibraryCall(rel, args);
            else if (command == "target_link_libraries")
                CheckLinks(rel, args, 1);
            else
                CheckSources(path, rel, args);
        }
    }

    // Reports an unknown target itself and returns null, so callers simply stop and the rest of
    // that call is not checked.
    const Library* TargetLibrary(const std::string& rel, const Token& target) {
        const Library* lib = table_.LibraryOfTarget(target.text);
        if (!lib) Add(rel, target.line, target.text + " is not a target of the layer table");
        return lib;
    }

    // target_link_libraries(target [PUBLIC|PRIVATE|INTERFACE] names...)
    void CheckLinks(const std::string& rel, const std::vector<Token>& args, size_t from) {
        const Library* lib = TargetLibrary(rel, args[0]);
        if (!lib) return;
        for (size_t k = from; k < args.size(); ++k) CheckLink(rel, *lib, args[k]);
    }

    void CheckLink(const std::string& rel, const Library& lib, const Token& name) {
        static const std::set<std::string> keywords = {"PUBLIC", "PRIVATE", "INTERFACE"};
        if (keywords.count(name.text)) return;
        // A variable or generator expression cannot be resolved from the text, so it is reported
        // rather than looked up.
        if (name.text.find("${") != std::string::npos ||
            name.text.find("$<") != std::string::npos) {
            Add(rel, name.line,
                lib.name() + " links " + name.text +
                    ": name the library, so that the layer check can read it");
            return;
        }
        // Libraries of the tree are looked up before outside ones, so a name listed as both is
        // treated as a library.
        if (const Library* used = table_.LibraryOfTarget(name.text)) {
            if (!table_.MayUse(lib, *used))
                Add(rel, name.line,
                    lib.name() + " may not link " + name.text +
                        ": the layer table does not let it use " + used->name());
            return;
        }
        if (const OutsideLibrary* outside = table_.OutsideOfTarget(name.text)) {
            if (!table_.MayUse(lib, *outside))
                Add(rel, name.line,
                    lib.name() + " may not link " + name.text + " (" + outside->name +
                        "): the layer table does not let it use " + outside->name);
            return;
        }
        // Stricter than for headers in angle brackets: a linked name the table does not know is a
        // finding, not a pass.
        Add(rel, name.line,
            lib.name() + " links " + name.text + ", which the layer table does not know");
    }

    // add_library / add_executable(target ... sources): a source named here must be in one
    // of the target's folders, so that a folder's files are its library's.
    void CheckSources(const fs::path& path, const std::string& rel,
                      const std::vector<Token>& args) {
        const Library* lib = TargetLibrary(rel, args[0]);
        if (!lib) return;
        const std::string here = "${CMAKE_CURRENT_SOURCE_DIR}/";
        for (size_t k = 1; k < args.size(); ++k) {
            std::string source = args[k].text;
            // Leaves the .cpp files and drops words such as STATIC, headers and other arguments.
            if (fs::path(source).extension() != ".cpp") continue;
            // "${CMAKE_CURRENT_SOURCE_DIR}/a.cpp" becomes "a.cpp", which is then taken from the
            // CMake file's own folder. A source that still holds a variable is skipped, as its
            // place is unknown.
            if (source.compare(0, here.size(), here) == 0) source = source.substr(here.size());
            if (source.find("${") != std::string::npos) continue;
            const fs::path file = fs::weakly_canonical(path.parent_path() / source);
            const std::string folder = Folder(Relative(file, root_));
            // Comparing pointers is enough, since both come from the same table. A folder that
            // belongs to no library gives null, which differs as well and is reported.
            if (table_.LibraryOfFolder(folder) != lib)
                Add(rel, args[k].line,
                    lib->name() + " is built from " + Relative(file, root_) +
                        ", outside the folders the layer table gives it");
        }
    }

    // hexpop_library(target FOLDERS folders... USES names...): the folders must be the
    // table's, the names ones it may use.
    void CheckLibraryCall(const std::string& rel, const std::vector<Token>& args) {
        const Library* lib = TargetLibrary(rel, args[0]);
        if (!lib) return;
        std::vector<std::string> folders;
        // Tells which list the current word belongs to. Words before the first keyword are
        // ignored, and names after USES go through the same check as linked libraries.
        enum class Part { None, Folders, Uses } part = Part::None;
        for (size_t k = 1; k < args.size(); ++k) {
            if (args[k].text == "FOLDERS") {
                part = Part::Folders;
            } else if (args[k].text == "USES") {
                part = Part::Uses;
            } else if (part == Part::Folders) {
                folders.push_back(args[k].text);
            } else if (part == Part::Uses) {
                CheckLink(rel, *lib, args[k]);
            }
        }
        // Both lists are sorted, so order does not matter but repeats do: "b a" equals the table's
        // "a b", while "a a b" does not.
        std::vector<std::string> expected = lib->folders;
        std::sort(expected.begin(), expected.end());
        std::sort(folders.begin(), folders.end());
        if (folders != expected)
            Add(rel, args[0].line,
                lib->name() + " is built from other folders than the layer table gives it");
    }

    fs::path root_;
    const LayerTable& table_;
    std::vector<Finding>& findings_;
};

}  // namespace

std::vector<Finding> CheckTree(const std::string& root, const std::string& tablePage) {
    std::vector<Finding> findings;
    // Made canonical once here, so that relative paths come out right for files reached through
    // links or "..".
    const fs::path rootPath = fs::weakly_canonical(fs::path(root));
    std::string page;
    if (!ReadFile(rootPath / tablePage, page)) {
        findings.push_back({tablePage, 0, "the layer table cannot be read"});
        return findings;
    }
    // Errors in the table do not stop the run: the tree is still checked against the rows that
    // could be read. The table must stay alive while the checker runs, as it is held by reference.
    LayerTable table = LayerTable::Parse(page, tablePage, findings);
    Checker(rootPath, table, findings).Run();
    return findings;
}

}  // namespace hexpop::layercheck

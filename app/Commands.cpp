/*
 * Keeps a name-sorted table of subcommands and picks options out of an argument list.
 * Registrations fill the table during static initialisation, and lookups then read it. The option
 * helpers erase what they recognise, so a command can treat whatever remains as its own arguments.
 */
#include "app/Commands.h"

#include <algorithm>

namespace hexpop::app {

namespace {
// The table of subcommands; filled by static registrations before main runs, read-only after.
std::vector<Command>& Table() {
    // Built on first use, so a registration in another source file works whatever order the static
    // initialisers run in.
    static std::vector<Command> table;
    return table;
}
}  // namespace

CommandRegistration::CommandRegistration(Command command) {
    Table().push_back(command);
    std::sort(Table().begin(), Table().end(),
              [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
}

const std::vector<Command>& AllCommands() {
    return Table();
}

const Command* FindCommand(const std::string& name) {
    for (auto& c : Table())
        if (name == c.name) return &c;
    return nullptr;
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value,
                std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            // With the option last in args, its name is removed and error is set. The result is
            // false here as for an absent option, so only error tells the two apart.
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                args.erase(args.begin() + static_cast<long>(i));
                return false;
            }
            value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            return true;
        }
        if (args[i].rfind(name + "=", 0) == 0) {
            value = args[i].substr(name.size() + 1);
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& out, std::string& error) {
    TakeOption(args, "--data-dir", out.dataDir, error);
    TakeOption(args, "--content", out.contentDir, error);
    // Relies on error being empty on entry: text left from an earlier step makes this false too.
    return error.empty();
}

}  // namespace hexpop::app

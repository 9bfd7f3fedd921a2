#pragma once

#include <string>
#include <vector>

namespace hexpop::app {

// A subcommand of the hexpop binary. Add one by defining it in its own file of app/ with
//   static const CommandRegistration reg({"name", "one-line help", &RunName});
// run receives the arguments after the subcommand's name and returns the exit code.
struct Command {
    const char* name;
    const char* help;
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& AllCommands();
const Command* FindCommand(const std::string& name);

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// Options every subcommand shares, taken out of args: --data-dir DIR, --content DIR.
struct CommonOptions {
    std::string dataDir;
    std::string contentDir;  // empty: found beside the program or in the installed data folder
};
// Removes the shared options from args; false (and a message in error) on a bad one.
bool TakeCommonOptions(std::vector<std::string>& args, CommonOptions& out, std::string& error);

// Takes "--name VALUE" out of args; false when absent. A missing value sets error.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value,
                std::string& error);
bool TakeFlag(std::vector<std::string>& args, const std::string& name);

}  // namespace hexpop::app

#pragma once
// velconv's commands in the style of other command-line tools. Their options are
// read into conversion requests, which run as the keyword command line's and the
// window's do, so all forms behave alike; options override the settings file for this
// run only.
#include <string>

#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ProgramContext.h"

namespace vel {

struct NamedCommand {
    const char* name;
    const char* operands;  // as shown in the usage line
    const char* help;
    const char* options;  // the options the command takes, separated by spaces
    std::size_t operandCount;
    int (*run)(const CommandOptions& options, ProgramContext& context);
};

// Nothing when no command has that name.
const NamedCommand* FindNamedCommand(const std::string& name);

int RunNamedCommand(const CommandOptions& options, ProgramContext& context);

std::string UsageText();
// One command's help: its usage line, what it does and the options it takes.
std::string CommandUsageText(const NamedCommand& command);

inline constexpr const char* kUsageLine = "Usage: velconv COMMAND [OPTIONS] FILES";
inline constexpr const char* kTryHelp = "Try 'velconv --help'.";

// A command line that names no command velconv knows: the reason, the usage line and
// where to find more; the usage exit status.
int UnknownCommand(const std::string& name, ProgramContext& context);

}  // namespace vel

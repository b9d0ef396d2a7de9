#pragma once
// velconv as a program: the named commands (export, import, info, ...) and the
// keyword command line of the front-end that drives it, on whatever dialogs the
// caller provides.
#include <string>
#include <vector>

#include "velconv/cli/ProgramContext.h"

namespace vel {

// Runs velconv with its arguments (without the program name) and returns the exit
// status. "--console" has already been taken off.
int RunProgram(const std::vector<std::string>& args, ProgramContext& context);

// True when the arguments name a command or an option rather than the keywords.
bool IsNamedCommandLine(const std::vector<std::string>& args);

}  // namespace vel

#pragma once
// velconv without windows: the named commands and the keyword command line on the
// console's dialogs, with results on standard output.
#include <filesystem>
#include <string>
#include <vector>

#include "velconv/cli/Program.h"

namespace vel {

// Runs the arguments (without the program name and "--console") and returns the
// exit status. `program` is velconv's own path, which decides where the settings file
// lives. Without `print` the print command is refused.
int RunConsoleProgram(const std::vector<std::string>& args, const std::filesystem::path& program,
                      PrintDatabase print = nullptr);

}  // namespace vel

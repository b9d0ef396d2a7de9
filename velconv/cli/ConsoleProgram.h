#pragma once
// velconv without windows: the named commands and the keyword command line on the
// console's dialogs, with results on standard output.
#include <string>
#include <vector>

namespace vel {

// Runs the arguments (without the program name and "--console") and returns the
// exit status.
int RunConsoleProgram(const std::vector<std::string>& args);

}  // namespace vel

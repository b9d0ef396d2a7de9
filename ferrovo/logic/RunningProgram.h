#pragma once
// Where the running program lies, so that the menu entries and the default converter
// folder can name it.
#include <string>

namespace vel {

// The canonical absolute path of the running executable (links resolved); empty
// when the system does not tell.
std::string RunningProgramPath();

}  // namespace vel

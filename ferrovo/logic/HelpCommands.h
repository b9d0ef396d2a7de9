#pragma once
// The switches that only tell about the program, with or without a display:
//   ferrovo --help, -h  the usage, on standard output
//   ferrovo --version   the program's name and version
// Any other argument that starts with "--" and is not an administrator's switch is
// a mistake, not a file the file manager passed (those come as full paths).
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// The usage: the modes, the administrator's switches and these two.
const char* UsageText();

// The exit status when args (without the program name) start with one of these
// switches: 0 for --help, -h and --version, 2 for an unknown "--" switch. Nothing
// otherwise, and the program starts as usual.
std::optional<int> RunHelpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vel

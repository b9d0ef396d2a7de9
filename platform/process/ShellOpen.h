#pragma once
// Starting something without waiting for it: a file or address opened by the
// desktop's usual program for it, or a program started with its arguments. Nothing
// goes through a shell, so a name or argument is passed on exactly as it is,
// whatever characters it holds.
#include <string>
#include <vector>

namespace vel {

// Opens a file (or an address such as "https://..." or "mailto:...") with the
// program the desktop uses for it, through xdg-open. True when the opener started.
bool ShellOpen(const std::string& document);

// Starts a program (found on PATH when its name has no "/") with these arguments,
// in `folder` when that is not empty. True when it started.
bool ShellOpen(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder);

}  // namespace vel

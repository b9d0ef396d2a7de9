#pragma once
// Putting the program's path into the command lines of the file managers' menu
// files, so that whatever characters it holds it stays one argument.
#include <string>

namespace vel {

// In double quotes, with ", `, $ and \ escaped by a backslash: read back as one
// argument both by the desktop-entry Exec rules and by a POSIX shell's rules.
std::string DoubleQuoted(const std::string& argument);

// The same, with % doubled, for command lines whose %f/%F stand for the file.
std::string DoubleQuotedExecArgument(const std::string& argument);

// In single quotes for a shell script, a ' written as '\''.
std::string ShellQuoted(const std::string& argument);

// A value as a desktop or key file keeps it: \ as \\, line breaks and tabs as
// \n, \r, \t, and a leading space as \s.
std::string KeyFileValue(const std::string& value);

}  // namespace vel

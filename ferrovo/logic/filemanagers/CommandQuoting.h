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

// Whether the argument needs quotes to stay one argument under the desktop-entry
// Exec rules (and a shell's): empty, or holding a space, tab, line break or one of
// " ' \ > < ~ | & ; $ * ? # ( ) `.
bool NeedsQuotes(const std::string& argument);

// For an Exec line: % doubled, and in double quotes only when NeedsQuotes. Some
// readers of desktop files (xdg-mime's, which takes the first word as the program)
// do not unquote, so a path that needs no quotes is written without.
std::string ExecArgument(const std::string& argument);

// The same for command lines without % codes of their own to escape (Nemo's).
std::string ShellWordArgument(const std::string& argument);

// In single quotes for a shell script, a ' written as '\''.
std::string ShellQuoted(const std::string& argument);

// A value as a desktop or key file keeps it: \ as \\, line breaks and tabs as
// \n, \r, \t, and a leading space as \s.
std::string KeyFileValue(const std::string& value);

}  // namespace vel

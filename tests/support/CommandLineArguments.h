#pragma once
// A command line given as one text, split into arguments as the programs of the
// handheld's desktop read theirs: arguments are separated by runs of characters
// below "!" (space, tab and control characters); a double quote begins a run in
// which those characters belong to the argument, and the next double quote ends it.
// The double quotes themselves are not part of the argument, and a quoted run may
// stand anywhere in an argument ("a"b c"d" is the one argument ab cd).
//
// Programs are started from argument lists, never through a shell; a command text
// written as one line is split here first.
#include <string>
#include <string_view>
#include <vector>

namespace vel {

// The arguments of the text. An empty pair of quotes makes an empty argument; a
// quote that is never closed runs to the end of the text.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace vel
